// The five keys that act as typed separators and stroke-filter keys. ShuangPin scheme 0 takes
// ';' for a final, so the slash stands in for it there.
#pragma once

struct ImeSettings;

constexpr const char* kSeparatorKeys = "-=[];";
constexpr const char* kShuangPinSeparatorKeys = "-=[]/";

// The set in use; "-=[];" until the first selection.
extern const char* g_separatorKeys;

// The set for the ShuangPin settings.
const char* SeparatorSetFor(const ImeSettings& settings);
// Makes g_separatorKeys the set for the settings.
void SelectSeparatorSet(const ImeSettings& settings);
