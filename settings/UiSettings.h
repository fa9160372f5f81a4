// The interface settings of the server: pane style, hot key, tool-dialog scopes, the bar
// position, the interface language and the kept-only sound settings.
#pragma once

#include <cstdint>

#include "AString.h"
#include "CodePage.h"

struct UiSettings {
    // "WesternLanguageUsed", the interface language in use and its file path.
    UiLanguageState language;
    int32_t CandidateBarStyle = 0;      // 0 Modern, 1 Classic, 2 Custom
    int32_t BackgroundOfInputBars = 0;  // 0 none, 1 horizontal, 2 vertical gradient
    int32_t findYunjioZiScope = 1;      // kept only
    int32_t barLeft = 0;
    int32_t barTop = 0;
    int32_t findZiByPartsZiScope = 0;
    int32_t DefHotkey = 0;
    int32_t DefHotkeyUseLeftAlt = 0;
    int32_t DefHotkeyLastKeyGrp = 0;
    // The sound settings have no reader; they only survive a load and a save. The voice
    // texts stay in the bytes the file holds: no conversion to UTF-16 and back can alter them.
    int32_t SoundPlayLoop = 0;
    int32_t SoundPlayReadType = 3;
    int32_t SoundPlaySpeed = -9999;
    int32_t SoundPlayVol = -9999;
    AString SoundVoiceEng;
    AString SoundVoiceChn;
    int32_t SoundPaySyncWord_Dialog = 1;
};
