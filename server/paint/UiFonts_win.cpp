// Enumerating the installed Chinese faces and creating the interface fonts.
#include "UiFonts.h"

#include "CodePage.h"
#include "LogFontWin.h"

namespace {

// Enumeration callback. Each face goes to the lists with its raster and TrueType flags and its
// script name, and returning 1 lets the system carry on to the next face.
int CALLBACK EnumChineseFontsProc(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType,
                                  LPARAM param) {
    auto* lists = reinterpret_cast<ChineseFontLists*>(param);
    // With every character set enumerated the system hands over the extended record.
    const auto* extended = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
    // elfScript is a null-terminated WCHAR array, and WCHAR and char16_t are both 16 bits on
    // Windows, so the length is found by scanning for the terminator.
    const auto* script = reinterpret_cast<const char16_t*>(extended->elfScript);
    lists->ConsiderEnumeratedFace(FromLogFontW(*font), (fontType & RASTER_FONTTYPE) != 0,
                                  (fontType & TRUETYPE_FONTTYPE) != 0,
                                  std::u16string(script, std::char_traits<char16_t>::length(script)));
    return 1;
}

// The GBK font's face and size in another character set: the system's font mapper then takes
// that face when it has the script (as the wide CJK faces do) and a face of the script when not.
HFONT CreateInCharset(LogFontData font, int codePage) {
    // Only the character set changes: the face name and height stay those of the GBK plan.
    font.lfCharSet = static_cast<uint8_t>(UiLanguageCharset(codePage, 0));
    return CreateFontFrom(font);
}

// The result feeds PlanUiFonts. A double-byte system whose default language is not Chinese counts
// as not Chinese.
bool IsChineseSystem() {
    return IsDbcsSystem() && PRIMARYLANGID(GetSystemDefaultLangID()) == LANG_CHINESE;
}

}  // namespace

HFONT CreateFontFrom(const LogFontData& font) {
    const LOGFONTW logFont = ToLogFontW(font);
    return CreateFontIndirectW(&logFont);
}

UiFonts::~UiFonts() {
    DeleteUiFonts(true);
}

void UiFonts::EnumFontNames(HDC dc) {
    LOGFONTW every{};
    every.lfCharSet = DEFAULT_CHARSET;
    // DEFAULT_CHARSET with an empty face name enumerates every face in every character set, so one
    // face can be reported once per set it supports. EndEnumeration runs only after the last
    // callback.
    EnumFontFamiliesExW(dc, &every, EnumChineseFontsProc, reinterpret_cast<LPARAM>(&m_lists), 0);
    m_lists.EndEnumeration();
}

int UiFonts::CreateUiFonts(bool createChinese) {
    // With GetDC failing, the lists stay empty after this clear, the heights stay at the no-screen
    // defaults, and m_screenLogPixelsY keeps its earlier value (0 before the first success).
    DeleteUiFonts(true);
    m_heights = kUiFontHeightsWithoutScreen;
    if (HDC screen = GetDC(nullptr)) {
        EnumFontNames(screen);
        m_screenLogPixelsY = GetDeviceCaps(screen, LOGPIXELSY);
        m_heights = ComputeUiFontHeights(m_screenLogPixelsY, m_lists);
        ReleaseDC(nullptr, screen);
    }
    const LogFontData systemFont = StockLogFont(SYSTEM_FONT);
    m_plan = PlanUiFonts(systemFont, m_lists, m_heights, IsChineseSystem());
    // Without createChinese the four CJK handles stay null after the deletion above, while the
    // ANSI and Unicode fonts are made in every call.
    if (createChinese) {
        m_gbkFont = CreateFontFrom(m_plan.gbkFont);
        m_big5Font = CreateFontFrom(m_plan.big5Font);
        m_shiftJisFont = CreateInCharset(m_plan.gbkFont, kCodePageShiftJis);
        m_hangulFont = CreateInCharset(m_plan.gbkFont, kCodePageKorean);
    }
    m_ansiFont = CreateFontFrom(EnlargedAnsiFont(StockLogFont(ANSI_VAR_FONT)));
    m_unicodeFont = CreateFontFrom(m_plan.unicodeFont);
    return 1;
}

void UiFonts::DeleteUiFonts(bool all) {
    // With `all` false only the ANSI font goes, but the face lists are emptied either way. A
    // Unicode font already taken is skipped because its handle is null.
    DeleteGdiObject(m_ansiFont);
    if (all) {
        DeleteGdiObject(m_gbkFont);
        DeleteGdiObject(m_big5Font);
        DeleteGdiObject(m_shiftJisFont);
        DeleteGdiObject(m_hangulFont);
        DeleteGdiObject(m_unicodeFont);
    }
    m_lists.Clear();
}

HFONT UiFonts::InterfaceScriptFont(int codePage) const {
    if (codePage == kCodePageShiftJis)
        return m_shiftJisFont;
    if (codePage == kCodePageKorean)
        return m_hangulFont;
    return nullptr;
}

// After this the handle here is null, so DeleteUiFonts and the destructor leave the panes' font
// alone.
HFONT UiFonts::TakeUnicodeFont() {
    HFONT font = m_unicodeFont;
    m_unicodeFont = nullptr;
    return font;
}

int UiFonts::GetFixedFont(LOGFONTW& font) const {
    // This depends on m_screenLogPixelsY, which stays 0 until CreateUiFonts has read a screen
    // context.
    font = ToLogFontW(FixedPaneFont(StockLogFont(SYSTEM_FONT), m_screenLogPixelsY));
    return font.lfWidth;
}
