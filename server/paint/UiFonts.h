// The shared interface fonts: chosen once at start-up from the Chinese faces installed on the
// system, scaled to the screen's resolution, and released at shut-down. Windows builds only.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "ChineseFontList.h"

class UiFonts {
  public:
    UiFonts() = default;
    ~UiFonts();
    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

    // Enumerates the Chinese faces and creates the fonts; fonts made by an earlier call are
    // deleted first. A font the system refuses stays null, and the painter then draws with
    // the context's own font. Returns 1.
    int CreateUiFonts(bool createChinese);
    // Deletes the enlarged ANSI font and, with `all`, the GBK and Big5 fonts (and the panes'
    // font when they did not take it); empties the face lists.
    void DeleteUiFonts(bool all);
    // Fills the face lists from every character set the screen context knows.
    void EnumFontNames(HDC dc);

    std::optional<std::u16string> GetPreferredGbkFaceName() const {
        return m_lists.PreferredGbkFaceName();
    }
    // The fixed pane font at the screen's resolution; returns its width.
    int GetFixedFont(LOGFONTW& font) const;

    HFONT GbkFont() const { return m_gbkFont; }
    HFONT Big5Font() const { return m_big5Font; }
    // The font of the Japanese (932) or Korean (949) interface texts, made in the character
    // set of that code page; null for any other code page.
    HFONT InterfaceScriptFont(int codePage) const;
    HFONT AnsiFont() const { return m_ansiFont; }
    HFONT UnicodeFont() const { return m_unicodeFont; }
    // The input panes own their font from here on and delete it themselves.
    HFONT TakeUnicodeFont();
    const LogFontData& GbkLogFont() const { return m_plan.gbkLogFont; }
    const LogFontData& Big5LogFont() const { return m_plan.big5LogFont; }
    int GbkFontHeight() const { return m_heights.gbk; }
    int Big5FontHeight() const { return m_heights.big5; }
    int ScreenLogPixelsY() const { return m_screenLogPixelsY; }
    const ChineseFontLists& FontLists() const { return m_lists; }

  private:
    ChineseFontLists m_lists;
    UiFontHeights m_heights = kUiFontHeightsWithoutScreen;
    UiFontPlan m_plan{};
    int m_screenLogPixelsY = 0;
    HFONT m_gbkFont = nullptr;
    HFONT m_big5Font = nullptr;
    HFONT m_shiftJisFont = nullptr;
    HFONT m_hangulFont = nullptr;
    HFONT m_ansiFont = nullptr;
    HFONT m_unicodeFont = nullptr;
};

// Deletes a GDI object when there is one and clears the handle.
template <typename Handle>
void DeleteGdiObject(Handle& handle) {
    if (handle != nullptr)
        DeleteObject(handle);
    handle = nullptr;
}

HFONT CreateFontFrom(const LogFontData& font);
