// Keeping a bucket table and the key starts of a run of key blocks up to date when bytes are
// put into the blocks in place (a learned phrase's keys and entries), instead of walking the
// whole index again: both come out as a walk over the enlarged blocks would build them.
#pragma once

#include <cstddef>
#include <vector>

#include "KeyBlocks.h"

// Bytes put into key blocks at `position`, counted in the blocks as they were before any of
// a batch went in: a new block whose key is keyLength bytes long, or (keyLength 0) entries of
// a known block. A batch lists them by position; two new blocks at one position go in in the
// order listed.
struct BlockInsertion {
    size_t position;
    size_t length;
    size_t keyLength;
};

// The new offset of an old one: every insertion at or before it moves it up.
size_t ShiftedOffset(const std::vector<BlockInsertion>& batch, size_t oldOffset);

// Updates a table built over the blocks before the batch, given the starts of the blocks
// after it (already updated by KeyStarts::FollowInsertions) and the span after it.
void FollowInsertions(const KeyBlockSpan& span,
                      const KeyStarts& starts,
                      const std::vector<BlockInsertion>& batch,
                      BucketTable& table);
