// The colours, brushes, pen and fonts of the keys, candidate and forecast panes for the
// chosen pane style, with a saved copy while the preferences dialog previews another choice.
// Windows builds only.
#pragma once

#include <windows.h>

#include <string>

#include "ColorPrefsFile.h"
#include "PaneColors.h"

class UiFonts;

struct PaneGdiObjects {
    HBRUSH keysBrush = nullptr;
    HBRUSH candidateBrush = nullptr;
    HBRUSH highlightBrush = nullptr;
    HBRUSH forecastBrush = nullptr;
    HBRUSH frameBrush = nullptr;
    HPEN pen = nullptr;
    HFONT keysFont = nullptr;
    HFONT forecastFont = nullptr;
    HFONT candidateFont = nullptr;
    HFONT gbkFont = nullptr;   // font 2, simplified-Chinese pane text
    HFONT big5Font = nullptr;  // font 3, traditional-Chinese pane text
};

class PaneGdiSet {
  public:
    // `uiFonts` gives the fixed and interface fonts the pane fonts default to; `prefsPath` is
    // the data folder + "clrprefs.dat".
    PaneGdiSet(const UiFonts& uiFonts, std::string prefsPath)
        : m_uiFonts(uiFonts), m_prefsPath(std::move(prefsPath)) {}
    ~PaneGdiSet();
    PaneGdiSet(const PaneGdiSet&) = delete;
    PaneGdiSet& operator=(const PaneGdiSet&) = delete;

    // The custom colours, fonts and variation, as read from the file or chosen in the dialog.
    ColorPrefs& CustomPrefs() { return m_prefs; }
    // Reads the file into the custom preferences; returns the parts read (0, 1 or 2).
    int LoadColorPrefs();
    // Writes the custom preferences; returns the parts written in full (0 or 3).
    int SaveColorPrefs() const;
    // Sets the custom colours and fonts, from the file (fromMemory false) or as they are.
    void LoadCustomColors(bool fromMemory);

    // Sets the colours and fonts of the style and makes the GDI set, deleting the live set
    // first. A font the system refuses is made from the style's default instead. Returns 1.
    int CreatePaneGdiObjects(PaneStyle style, bool fromMemory);
    void DeletePaneGdiObjects();
    // Moves the live set, its colours and fonts, the colour variation and
    // `backgroundOfInputBars` aside, so that a preview can make a new set.
    void SavePaneGdiSet(int32_t backgroundOfInputBars);
    // Deletes the preview's set and puts the saved one back; returns the saved
    // `backgroundOfInputBars`, or `current` when nothing was saved.
    int32_t RestorePaneGdiSet(int32_t current);

    const PaneGdiObjects& Objects() const { return m_live.objects; }
    const PaneColors& Colors() const { return m_live.colors; }
    const LogFontData& Font(PaneFontIndex index) const { return m_live.fonts[index]; }
    PaneStyle Style() const { return m_live.style; }
    // The step that derives a pane gradient's second colour from its first.
    int GradientStep() const;

  private:
    struct State {
        PaneStyle style = PaneStyle::Modern;
        PaneColors colors = ModernPaneColors();
        LogFontData fonts[kPaneFontCount];
        int32_t colorVariation = kDefaultColorVariation;
        PaneGdiObjects objects;
    };

    void DefaultFonts(LogFontData (&fonts)[kPaneFontCount]) const;
    HFONT CreatePaneFont(const LogFontData& font, const LogFontData& fallback) const;
    static void DeleteObjects(PaneGdiObjects& objects);

    const UiFonts& m_uiFonts;
    std::string m_prefsPath;
    ColorPrefs m_prefs;
    State m_live;
    State m_saved;
    bool m_hasSaved = false;
    int32_t m_savedBackground = 0;
};
