// Moving font descriptions between the portable LogFontData and the system's LOGFONTW, which
// share one layout. Windows builds only.
#pragma once

#include <windows.h>

#include <bit>
#include <cstddef>

#include "LogFontData.h"

static_assert(sizeof(LOGFONTW) == sizeof(LogFontData));
static_assert(offsetof(LOGFONTW, lfFaceName) == offsetof(LogFontData, lfFaceName));

inline LOGFONTW ToLogFontW(const LogFontData& font) {
    return std::bit_cast<LOGFONTW>(font);
}

inline LogFontData FromLogFontW(const LOGFONTW& font) {
    LogFontData out = std::bit_cast<LogFontData>(font);
    out.lfFaceName[kFaceNameUnits - 1] = u'\0';
    return out;
}

// The LOGFONTW of a stock font; an empty description when the system gives none.
inline LogFontData StockLogFont(int stockObject) {
    LOGFONTW font{};
    if (GetObjectW(GetStockObject(stockObject), sizeof font, &font) != sizeof font)
        return LogFontData{};
    return FromLogFontW(font);
}
