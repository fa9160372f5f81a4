// Input left behind that holds nothing to convert (question marks, tone digits, separators)
// would keep the panes up for good; the bar's periodic timer clears it.
#pragma once

#include <cstdint>

// True when the snapshot of the typed keys taken at snapshotTime (seconds, 0 none) is not
// empty, at least a second old, still equals the keys, and holds only '?', the tone digits
// "12345" and the separator keys.
bool IsStaleInput(const char* snapshot,
                  const char* keys,
                  int64_t snapshotTime,
                  int64_t now,
                  const char* separatorKeys);
