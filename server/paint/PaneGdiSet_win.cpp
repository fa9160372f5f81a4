// Making, deleting, saving and restoring the pane GDI set.
#include "PaneGdiSet.h"

#include <algorithm>

#include "LogFontWin.h"
#include "UiFonts.h"

// Deletes the saved set as well as the live one, so a set moved aside by SavePaneGdiSet and never
// restored is still freed.
PaneGdiSet::~PaneGdiSet() {
    DeleteObjects(m_live.objects);
    DeleteObjects(m_saved.objects);
}

// Keys and candidate fonts both start as the fixed UI font. The forecast font has no entry here;
// CreatePaneGdiObjects derives it from the keys font.
void PaneGdiSet::DefaultFonts(LogFontData (&fonts)[kPaneFontCount]) const {
    LOGFONTW fixed{};
    m_uiFonts.GetFixedFont(fixed);
    fonts[kKeysFont] = FromLogFontW(fixed);
    fonts[kCandidateFont] = fonts[kKeysFont];
    fonts[kGbkPaneFont] = m_uiFonts.GbkLogFont();
    fonts[kBig5PaneFont] = m_uiFonts.Big5LogFont();
}

int PaneGdiSet::LoadColorPrefs() {
    LogFontData defaults[kPaneFontCount];
    // The defaults are rebuilt from the UI fonts at each call, so they follow the UI font settings
    // at the time of loading.
    DefaultFonts(defaults);
    return LoadColorPrefsFile(m_prefsPath, m_prefs, defaults);
}

int PaneGdiSet::SaveColorPrefs() const {
    return SaveColorPrefsFile(m_prefsPath, m_prefs);
}

void PaneGdiSet::LoadCustomColors(bool fromMemory) {
    // The count LoadColorPrefs returns is not checked. The colours below come from whatever
    // m_prefs holds afterwards.
    if (!fromMemory)
        LoadColorPrefs();
    m_live.colors = CustomPaneColors(m_prefs.colors);
    std::copy(std::begin(m_prefs.fonts), std::end(m_prefs.fonts), m_live.fonts);
    m_live.colorVariation = m_prefs.colorVariation;
}

// The fallback is tried only when the first font cannot be made; if the fallback also fails, the
// handle stays null.
HFONT PaneGdiSet::CreatePaneFont(const LogFontData& font, const LogFontData& fallback) const {
    HFONT created = CreateFontFrom(font);
    return created != nullptr ? created : CreateFontFrom(fallback);
}

int PaneGdiSet::CreatePaneGdiObjects(PaneStyle style, bool fromMemory) {
    // The old handles are deleted before the new style's colours replace m_live.colors, so
    // switching styles does not keep two sets alive.
    DeleteObjects(m_live.objects);
    m_live.style = style;
    LogFontData defaults[kPaneFontCount];
    DefaultFonts(defaults);
    if (style == PaneStyle::Custom) {
        LoadCustomColors(fromMemory);
    } else {
        // Any style other than Custom or Classic gets the Modern colours, and the built-in styles
        // always use the default fonts.
        m_live.colors = style == PaneStyle::Classic ? ClassicPaneColors() : ModernPaneColors();
        std::copy(std::begin(defaults), std::end(defaults), m_live.fonts);
    }
    const PaneColors& c = m_live.colors;
    PaneGdiObjects& o = m_live.objects;
    o.keysBrush = CreateSolidBrush(c.keysBackground);
    o.candidateBrush = CreateSolidBrush(c.candidateBackground);
    o.highlightBrush = CreateSolidBrush(c.highlightBackground);
    o.forecastBrush = CreateSolidBrush(c.forecastBackground);
    o.frameBrush = CreateSolidBrush(c.frame);
    o.pen = CreatePen(PS_SOLID, 1, c.pen);
    const LogFontData* fonts = m_live.fonts;
    o.keysFont = CreatePaneFont(fonts[kKeysFont], defaults[kKeysFont]);
    // The forecast font and its fallback are both derived from the keys font, so a custom keys
    // font also changes the forecast pane.
    o.forecastFont =
        CreatePaneFont(ForecastFontOf(fonts[kKeysFont]), ForecastFontOf(defaults[kKeysFont]));
    o.candidateFont = CreatePaneFont(fonts[kCandidateFont], defaults[kCandidateFont]);
    o.gbkFont = CreatePaneFont(fonts[kGbkPaneFont], defaults[kGbkPaneFont]);
    o.big5Font = CreatePaneFont(fonts[kBig5PaneFont], defaults[kBig5PaneFont]);
    return 1;
}

void PaneGdiSet::DeletePaneGdiObjects() {
    DeleteObjects(m_live.objects);
}

void PaneGdiSet::SavePaneGdiSet(int32_t backgroundOfInputBars) {
    // m_saved is about to be overwritten, so its handles are deleted first. Clearing
    // m_live.objects afterwards leaves m_saved the only owner, and the next CreatePaneGdiObjects
    // cannot delete the saved handles.
    DeleteObjects(m_saved.objects);
    m_saved = m_live;
    m_live.objects = PaneGdiObjects{};
    m_savedBackground = backgroundOfInputBars;
    m_hasSaved = true;
}

int32_t PaneGdiSet::RestorePaneGdiSet(int32_t current) {
    if (!m_hasSaved)
        return current;
    DeleteObjects(m_live.objects);
    m_live = m_saved;
    // The handles now belong to m_live. Clearing them in m_saved stops a later SavePaneGdiSet or
    // the destructor from deleting them twice.
    m_saved.objects = PaneGdiObjects{};
    m_hasSaved = false;
    return m_savedBackground;
}

int PaneGdiSet::GradientStep() const {
    // The variation counts only for the custom style: Custom with the default variation gives 30,
    // while Modern and Classic always give 12.
    return m_live.style == PaneStyle::Custom ? m_live.colorVariation : kBuiltInColorVariation;
}

void PaneGdiSet::DeleteObjects(PaneGdiObjects& o) {
    DeleteGdiObject(o.keysBrush);
    DeleteGdiObject(o.candidateBrush);
    DeleteGdiObject(o.highlightBrush);
    DeleteGdiObject(o.forecastBrush);
    DeleteGdiObject(o.frameBrush);
    DeleteGdiObject(o.pen);
    DeleteGdiObject(o.keysFont);
    DeleteGdiObject(o.forecastFont);
    DeleteGdiObject(o.candidateFont);
    DeleteGdiObject(o.gbkFont);
    DeleteGdiObject(o.big5Font);
}
