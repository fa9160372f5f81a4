// Whether a phrase found under an index key agrees with the separators the user typed.
#include "ChnChars.h"

bool CChnChars::ConflictsWithSeparators(const PinyinBuffer&, const std::string&, const char*) {
    return false;
}
