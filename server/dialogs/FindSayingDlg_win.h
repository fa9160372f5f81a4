// The find-a-saying dialog: the words, sayings, poems and two-part sayings holding a typed
// text are listed; the chosen ones are copied to the clipboard or shown in the text editor.
// While it is open the input mode is Chinese, so that the text can be typed with the input
// method.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "AString.h"
#include "AStringArray.h"
#include "ChnDlg_win.h"
#include "ChnLBox_win.h"

class CChnChars;

// Where the results come from, so that tests can give their own. Each search asks anew: the
// engine replaces its phrase texts whenever it learns or reloads a word base, and it learns
// while the dialog is open (the search text is typed with the input method).
struct SayingSources {
    // The phrases of the phrase dictionary holding the text, added to results; returns how
    // many.
    std::function<int(const AString& text, AStringArray& results)> findPhrases;
    // The entries of a saying category (0 two-part sayings, 2 sayings, 3 poems) holding the
    // text, added to results (with `clause`, only the stretch between punctuation marks that
    // holds it); returns how many.
    std::function<int(const AString& text, AStringArray& results, int category, int clause)>
        findInCategory;
};
// The phrase list and sayings of the engine, read at each search.
SayingSources SayingSourcesOf(CChnChars& engine);
// The server engine's; empty when there is no engine.
SayingSources EngineSayingSources();

class CFindSayingDlg : public CChnDlg {
  public:
    CFindSayingDlg(HWND parent, SayingSources sources, bool isFromHotKey);

    CChnLBox& List() { return m_list; }
    // The file the last "Show Detail -->" wrote; empty before.
    const std::string& LastDetailFile() const { return m_lastDetailFile; }
    // The viewer the last detail opened when the text editor was missing; null otherwise.
    HWND LastViewer() const { return m_lastViewer; }

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

  private:
    void OnStartFind();
    void OnFindInResult();
    void OnNoRestrict();
    void OnCategory();
    void OnShowDetail();
    void OnListDoubleClick();
    // Reads the category boxes and the text; true when the text is long enough to search.
    bool ReadCriteria();
    void ClearCounts();
    void ShowCount(int id, int count);
    AString SelectedText() const;

    SayingSources m_sources;
    bool m_isFromHotKey = false;
    bool m_wantWords = true;
    bool m_wantSayings = true;
    bool m_wantPoems = true;
    bool m_wantTwoPart = true;
    AString m_text;
    std::string m_lastDetailFile;
    std::vector<std::string> m_editorFiles;  // detail files handed to the editor
    HWND m_lastViewer = nullptr;
    CChnLBox m_list;
};

// Runs the dialog modally, as the menu, Alt+S or the text service's hot key ask.
INT_PTR RunFindSayingDialog(HWND parent, bool isFromHotKey);
