// Moving a chosen phrase up in its key block of a 4-byte index: its frequency grows and it
// passes the entries of lower frequency; at the top frequency it goes to the front and
// the entries behind it step down.
#pragma once

#include <cstddef>
#include <cstdint>

// entries: the block's first entry (4 bytes each); count: the block's entries; index: the
// chosen entry.
void PromoteBlockEntry(uint8_t* entries, size_t count, size_t index);
