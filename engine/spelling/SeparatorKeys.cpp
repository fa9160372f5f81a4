// The separator key set follows the ShuangPin settings.
#include "SeparatorKeys.h"

#include "ImeSettings.h"

namespace {

// In this scheme ';' is a final key, so it cannot also act as a separator.
constexpr int kShuangPinSchemeWithSemicolonFinal = 0;

}  // namespace

const char* g_separatorKeys = kSeparatorKeys;

const char* SeparatorSetFor(const ImeSettings& settings) {
    const bool semicolonIsFinal =
        settings[ImeIndex::ShuangPin] != 0 &&
        settings[ImeIndex::ShuangPinScheme] == kShuangPinSchemeWithSemicolonFinal;
    return semicolonIsFinal ? kShuangPinSeparatorKeys : kSeparatorKeys;
}

// This only repoints the global at one of the two constant sets; nothing is copied or freed.
void SelectSeparatorSet(const ImeSettings& settings) {
    g_separatorKeys = SeparatorSetFor(settings);
}
