/*
 * Implements the engine's host for the server. Most methods hand the call straight to the bar's
 * pane, exchange-file and utility functions of the same name. A few keep state of their own.
 * Translations are kept for one language file and effective language, and they are dropped when
 * either changes or when 256 are kept. Notices and boxes raised before the windows are up, or
 * raised off the window thread, are queued under a mutex; ShowHeldNotices, on the window thread,
 * marks the windows up and shows the queue. A HeldKeysMemo scope makes IsKeyHeldNow look at each
 * key once, and the wait cursor nests by a depth count.
 */
#include "ServerEngineHost_win.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "BarMessages_win.h"
#include "BarPanes_win.h"
#include "CodePage.h"
#include "CommandIds.h"
#include "EngineCommands.h"
#include "ExchangeLink_win.h"
#include "MsgBox_win.h"
#include "PaneChanges_win.h"
#include "Panes_win.h"
#include "ServerState_win.h"
#include "SymbolPane_win.h"
#include "UiFormat.h"
#include "UiHints.h"
#include "UiTextRules.h"
#include "UiTranslate.h"
#include "UiUtilities_win.h"

void ServerEngineHost::ShowStatusText(const char* text) {
    ::ShowStatusText(text);
}

bool ServerEngineHost::IsStatusPaneVisible() {
    return IsPaneShown(g_statusPane);
}

void ServerEngineHost::HideStatusPane() {
    HWND pane = g_statusPane;
    ChangePane(pane, 0, nullptr, [pane] { ShowWindow(pane, SW_HIDE); });
}

// ---- input panes ----

void ServerEngineHost::LayoutInputPane(int noPlace) {
    ::LayoutInputPane(noPlace);
}

int ServerEngineHost::LayoutCandidatePanes(const char* line,
                                           int flags,
                                           int value,
                                           int spare,
                                           int extra) {
    return ::LayoutCandidatePanes(line, flags, value, spare, extra);
}

void ServerEngineHost::RepaintChoicePanes() {
    ::RepaintChoicePanes();
}

void ServerEngineHost::ShowForecastPane(int show) {
    ::ShowForecastPane(show);
}

void ServerEngineHost::ClearPaneColumnWidths() {
    ::ClearPaneColumnWidths();
}

int ServerEngineHost::HandleSymbolPaneKey(int vk, int symbolKey, int shifted, int test) {
    return ::HandleSymbolPaneKey(vk, symbolKey, shifted, test);
}

bool ServerEngineHost::IsDialogOpen() {
    return g_chnDialogOpen != 0;
}

// ---- commands and window messages ----

// The engine names the commands it posts on its own; they must be the bar's numbers.
static_assert(EngineCommand::ToggleInputMode == ID_TOGGLE_INPUT_MODE);
static_assert(EngineCommand::ChnPunctMark == ID_CHN_PUNCT_MARK);
static_assert(EngineCommand::ClearInput == ID_CLEAR_INPUT);

void ServerEngineHost::PostCommand(int commandId) {
    // Before the bar exists the command is dropped. Otherwise it arrives as a WM_COMMAND whose
    // wParam is the id alone, so the high word (the notification code) is zero.
    if (g_barWindow != nullptr) {
        PostMessageW(g_barWindow, WM_COMMAND, static_cast<WPARAM>(commandId), 0);
    }
}

void ServerEngineHost::PostCharToWindow(FocusWindow focus, int ch, int keyFlags) {
    // A zero focus window means there is nowhere to send the character. The key flags go through
    // unchanged as the WM_CHAR lParam.
    if (focus != 0) {
        PostMessageW(reinterpret_cast<HWND>(focus), WM_CHAR, static_cast<WPARAM>(ch),
                     static_cast<LPARAM>(keyFlags));
    }
}

// ---- exchange file and injected keys ----

void ServerEngineHost::WriteImeEmit(int value) {
    ::WriteImeEmit(value);
}

void ServerEngineHost::WriteImeStr(const char* text, int length) {
    ::WriteImeStr(text, length);
}

void ServerEngineHost::WriteImeRetVal(int value) {
    ::WriteImeRetVal(value);
}

void ServerEngineHost::WriteImeInputMode(int value) {
    ::WriteImeInputMode(value);
}

void ServerEngineHost::SendKeyInput(int vk, int scan, uint32_t flags) {
    ::SendKeyInput(vk, scan, flags);
}

// ---- interface language ----

namespace {

// The engine translates and formats its tips at nearly every key, and each lookup reads the
// language file: the translations are kept while the interface language stays the same.
constexpr size_t kKeptTranslationsLimit = 256;

struct KeptTranslations {
    std::string iniPath;
    int effectiveLanguage = -1;
    std::map<std::string, AString> texts;
};

}  // namespace

AString ServerEngineHost::TranslateUiText(const char* text) {
    static KeptTranslations kept;
    const UiLanguageState& language = g_uiSettings.language;
    const std::string iniPath = static_cast<const char*>(language.iniPath);
    // The kept texts are dropped when the language file or the effective language changes, and
    // also when 256 are already kept before an insert, so the map never holds more than 256. The
    // next lookups read the file again.
    if (kept.iniPath != iniPath || kept.effectiveLanguage != language.effectiveLanguage ||
        kept.texts.size() >= kKeptTranslationsLimit) {
        kept.texts.clear();
        kept.iniPath = iniPath;
        kept.effectiveLanguage = language.effectiveLanguage;
    }
    // A null text is looked up and kept under the empty key, so null and "" share one entry.
    const std::string key = text != nullptr ? text : "";
    const auto found = kept.texts.find(key);
    if (found != kept.texts.end()) {
        return found->second;
    }
    // On a miss the file is read once, and the result is kept for the later calls in the same
    // language.
    AString translated = ::TranslateUiText(language, key.c_str(), 0);
    kept.texts.emplace(key, translated);
    return translated;
}

AString ServerEngineHost::FormatUIStringV(const char* format, int noLookup, va_list args) {
    // The engine formats its rotating tips at many keys: the translation comes from the kept
    // ones rather than from a read of the language file.
    const AString translated = noLookup != 0 ? AString(format) : TranslateUiText(format);
    return FormatTranslatedV(format, translated, args);
}

// A modal box on the load's thread would be owned by the bar, whose thread may be waiting
// for that load to end: both would wait for ever.
int ServerEngineHost::ChnMessageBox(const char* text, int type) {
    // Off the window thread the raw text is held to be translated when shown, and IDOK is returned
    // at once, so the load's thread never waits on a box.
    if (!IsWindowThread()) {
        Hold(text, false);
        return IDOK;
    }
    return ::ChnMessageBox(text, type);
}

int ServerEngineHost::ChnMessageBoxFmtV(const char* format, int type, int noLookup, va_list args) {
    // The formatted text is already in the interface language.
    const AString text = FormatUIStringV(format, noLookup, args);
    // Held as translated, because the format was translated and filled in above; ShowHeldNotices
    // passes that on so it is not translated twice.
    if (!IsWindowThread()) {
        Hold(text, true);
        return IDOK;
    }
    return ::ChnMessageBox(text, type, 1);
}

const char* ServerEngineHost::GetAltIHint() {
    return AltIHint(g_imeSettings[ImeIndex::ChnUI]);
}

const char* ServerEngineHost::GetRepeatHint() {
    return RepeatHint(g_imeSettings[ImeIndex::ChnUI]);
}

const char* ServerEngineHost::GetRevertHint() {
    return RevertHint(g_imeSettings[ImeIndex::ChnUI]);
}

int ServerEngineHost::ClassifyNavKey(int vk) {
    return ::ClassifyNavKey(vk);
}

void ServerEngineHost::Trace(const char*) {}  // diagnostics are never shown or written

void ServerEngineHost::TellUser(const char* text) {
    bool windowsUp = false;
    {
        // The flag is read under the mutex because the load's thread and the window thread both
        // use it. Before the windows are up, even the window thread holds the text rather than
        // showing it.
        const std::lock_guard<std::mutex> lock(m_heldMutex);
        windowsUp = m_areWindowsUp;
    }
    if (!windowsUp || !IsWindowThread()) {
        Hold(text, true);
        return;
    }
    ::ChnMessageBox(text, kMsgBoxOk, 1);
}

void ServerEngineHost::Hold(const char* text, bool translated) {
    const std::lock_guard<std::mutex> lock(m_heldMutex);
    // A null text becomes an empty notice, which is still shown as a box.
    m_heldNotices.push_back({text != nullptr ? text : "", translated});
    // Nothing is posted until ShowHeldNotices has marked the windows up, because that first call
    // takes the whole queue anyway. After that, each held notice posts kStartNoticesMessage to the
    // bar.
    if (m_areWindowsUp && g_barWindow != nullptr) {
        PostMessageW(g_barWindow, kStartNoticesMessage, 0, 0);
    }
}

void ServerEngineHost::ShowHeldNotices() {
    std::vector<HeldNotice> held;
    {
        const std::lock_guard<std::mutex> lock(m_heldMutex);
        m_areWindowsUp = true;
        // The swap empties the queue under the lock, and the boxes are shown after the lock is
        // released. A thread that holds a notice meanwhile is therefore not blocked for the life
        // of a modal box. Its notice waits for a later call.
        held.swap(m_heldNotices);
    }
    for (const HeldNotice& notice : held) {
        ::ChnMessageBox(notice.text.c_str(), kMsgBoxOk, notice.translated ? 1 : 0);
    }
}

// ---- system ----

namespace {

constexpr int kVirtualKeyCount = 256;

struct HeldKeys {
    // Counts nested HeldKeysMemo scopes; the looked-at states live until the outermost scope ends.
    int scopes = 0;
    std::array<int8_t, kVirtualKeyCount> known{};  // 0 not looked at, 1 held, -1 not held
};

HeldKeys& Held() {
    static HeldKeys held;
    return held;
}

}  // namespace

HeldKeysMemo::HeldKeysMemo() {
    ++Held().scopes;
}

HeldKeysMemo::~HeldKeysMemo() {
    // Only the end of the outermost scope forgets the states, so a nested memo shares its parent's
    // answers and the next scope looks at each key afresh.
    if (--Held().scopes == 0) {
        Held().known.fill(0);
    }
}

bool IsKeyHeldNow(int vk) {
    HeldKeys& held = Held();
    // Outside any memo, and for codes that the 256-entry table cannot index, the key is read anew
    // on each call. The 0x8000 bit of GetAsyncKeyState means the key is down now.
    if (held.scopes == 0 || vk < 0 || vk >= kVirtualKeyCount) {
        return (GetAsyncKeyState(vk) & 0x8000) != 0;
    }
    int8_t& known = held.known[static_cast<size_t>(vk)];
    // The first question in a scope reads the key and stores 1 or -1; later ones answer from it.
    // For example, Shift pressed after the first look still reads as not held until the scope
    // ends.
    if (known == 0) {
        known = (GetAsyncKeyState(vk) & 0x8000) != 0 ? 1 : -1;
    }
    return known > 0;
}

bool ServerEngineHost::IsKeyHeld(int vk) {
    return IsKeyHeldNow(vk);
}

int64_t ServerEngineHost::NowSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

void ServerEngineHost::Beep() {
    MessageBeep(MB_OK);
}

void ServerEngineHost::BeginWaitCursor() {
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
    // Only the outermost begin keeps the cursor found before it, since a nested begin would find
    // the wait cursor. For example, two begins and then two ends restore the first cursor, and
    // only on the second end.
    if (m_waitDepth++ == 0) {
        m_cursorBeforeWait = previous;
    }
}

void ServerEngineHost::EndWaitCursor() {
    // An end without a begin is ignored, so the depth never goes below zero.
    if (m_waitDepth > 0 && --m_waitDepth == 0) {
        SetCursor(m_cursorBeforeWait);
    }
}

AString ServerEngineHost::DataFolder() {
    return AString(g_folders.data.c_str());
}

AString ServerEngineHost::UserFolder() {
    return AString(g_folders.user.c_str());
}

int ServerEngineHost::ProcessId() {
    return static_cast<int>(GetCurrentProcessId());
}

int ServerEngineHost::ClearReadOnly(const char* path, int readOnly, int hidden) {
    // Any nonzero flag counts as set.
    return ::ClearReadOnly(path, readOnly != 0, hidden != 0);
}

void ServerEngineHost::MakeFileWritable(const char* path) {
    ::MakeFileWritable(path);
}

int ServerEngineHost::ForceDeleteFile(const char* path) {
    return ::ForceDeleteFile(path);
}
