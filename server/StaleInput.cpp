/*
 * Decides whether leftover typed keys are stale: the same as a snapshot taken at least a second
 * ago, and made only of '?', the tone digits and the separator keys.
 */
#include "StaleInput.h"

#include <cstring>

namespace {

constexpr const char* kToneDigits = "12345";

bool IsFillerKey(char key, const char* separatorKeys) {
    return key == '?' || std::strchr(kToneDigits, key) != nullptr ||
           (separatorKeys != nullptr && std::strchr(separatorKeys, key) != nullptr);
}

}  // namespace

bool IsStaleInput(const char* snapshot,
                  const char* keys,
                  int64_t snapshotTime,
                  int64_t now,
                  const char* separatorKeys) {
    // A null or empty snapshot, no snapshot time, under a second of age, or keys that changed all
    // count as not stale. For example, a snapshot at 100 read at 100 gives an age of 0, so the
    // result is false.
    if (snapshot == nullptr || keys == nullptr || snapshot[0] == '\0' || snapshotTime == 0 ||
        now - snapshotTime < 1 || std::strcmp(snapshot, keys) != 0) {
        return false;
    }
    // A single key that is not filler means there is still something to convert.
    for (const char* key = snapshot; *key != '\0'; ++key) {
        if (!IsFillerKey(*key, separatorKeys)) {
            return false;
        }
    }
    return true;
}
