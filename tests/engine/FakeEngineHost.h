// A recording stand-in for the server: every call the engine makes is kept as one line of
// text ("ShowStatusText(abc)"), and the answers are fields the test sets beforehand.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CandidatePaneTexts.h"
#include "EngineHost.h"

// Each override records its call through Record and then answers from a public field, so a test
// sets the answers first and reads calls, paneTexts and waitCursorDepth afterwards.
class FakeEngineHost : public EngineHost {
  public:
    // Programmable answers.
    std::set<int> heldKeys;
    // A fixed start time, so a test moves the clock only by changing this field.
    int64_t now = 1000000000;
    std::string dataFolder;
    std::string userFolder;  // empty: the data folder
    std::map<std::string, std::string> translations;
    // Maps a virtual key to its navigation class; keys missing from the map give class 0.
    std::map<int, int> navClasses;
    int symbolPaneAnswer = 0;
    int messageBoxAnswer = 1;
    bool dialogOpen = false;
    bool statusPaneVisible = false;
    int processId = 4242;
    // When set, a status text shows the status pane and an empty one hides it, as on screen.
    bool statusFollowsText = false;
    // When set, the symbol pane's answer comes from it instead of symbolPaneAnswer.
    std::function<int(int vk, int symbolKey, int shifted, int test)> symbolPane;

    // What the engine did.
    std::vector<std::string> calls;
    CandidatePaneTexts paneTexts;
    // BeginWaitCursor adds one and EndWaitCursor takes one away, so 0 after an operation means
    // each begin was matched by an end.
    int waitCursorDepth = 0;

    // Matches by prefix, so "Show" would count both ShowStatusText and ShowForecastPane.
    int CountCalls(const std::string& prefix) const {
        int count = 0;
        for (const std::string& call : calls) {
            count += call.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        }
        return count;
    }

    void ShowStatusText(const char* text) override {
        Record("ShowStatusText", text);
        if (statusFollowsText) {
            statusPaneVisible = text != nullptr && text[0] != '\0';
        }
    }
    bool IsStatusPaneVisible() override { return statusPaneVisible; }
    // Clears visibility whether or not statusFollowsText is set.
    void HideStatusPane() override {
        statusPaneVisible = false;
        Record("HideStatusPane", "");
    }
    void LayoutInputPane(int noPlace) override { Record("LayoutInputPane", noPlace); }
    // Records only the line and flags; the last three arguments are ignored, and the answer is
    // always 0.
    int LayoutCandidatePanes(const char* line, int flags, int, int, int) override {
        Record("LayoutCandidatePanes", std::string(line) + "," + std::to_string(flags));
        return 0;
    }
    void RepaintChoicePanes() override { Record("RepaintChoicePanes", ""); }
    void ShowForecastPane(int show) override { Record("ShowForecastPane", show); }
    CandidatePaneTexts& PaneTexts() override { return paneTexts; }
    void ClearPaneColumnWidths() override { Record("ClearPaneColumnWidths", ""); }
    // The call is recorded before either answer source is consulted, so it appears even when the
    // symbolPane callback decides.
    int HandleSymbolPaneKey(int vk, int symbolKey, int shifted, int test) override {
        Record("HandleSymbolPaneKey", Join({vk, symbolKey, shifted, test}));
        return symbolPane ? symbolPane(vk, symbolKey, shifted, test) : symbolPaneAnswer;
    }
    bool IsDialogOpen() override { return dialogOpen; }

    void PostCommand(int commandId) override { Record("PostCommand", commandId); }
    void PostCharToWindow(FocusWindow focus, int ch, int keyFlags) override {
        Record("PostCharToWindow", Join({static_cast<int>(focus), ch, keyFlags}));
    }

    void WriteImeEmit(int value) override { Record("WriteImeEmit", value); }
    void WriteImeStr(const char* text, int length) override {
        Record("WriteImeStr", std::string(text, static_cast<size_t>(length)));
    }
    void WriteImeRetVal(int value) override { Record("WriteImeRetVal", value); }
    void WriteImeInputMode(int value) override { Record("WriteImeInputMode", value); }
    void SendKeyInput(int vk, int scan, uint32_t flags) override {
        Record("SendKeyInput", Join({vk, scan, static_cast<int>(flags)}));
    }

    // Texts without a translation come back unchanged.
    AString TranslateUiText(const char* text) override {
        const auto found = translations.find(text);
        return found == translations.end() ? AString(text) : AString(found->second.c_str());
    }
    // With noLookup set, the format is used as given; otherwise it is translated first, and the
    // result is cut to kFormattedTextMax bytes.
    AString FormatUIStringV(const char* format, int noLookup, va_list args) override {
        const AString looked = noLookup ? AString(format) : TranslateUiText(format);
        return AString(Format(looked, args).c_str());
    }
    int ChnMessageBox(const char* text, int type) override {
        Record("ChnMessageBox", std::string(text) + "," + std::to_string(type));
        return messageBoxAnswer;
    }
    // Goes through ChnMessageBox, so a formatted box shows up in calls as ChnMessageBox with its
    // final text and returns messageBoxAnswer.
    int ChnMessageBoxFmtV(const char* format, int type, int noLookup, va_list args) override {
        const AString text = FormatUIStringV(format, noLookup, args);
        return ChnMessageBox(text, type);
    }
    const char* GetAltIHint() override { return " * Use Alt+I to change selected item."; }
    const char* GetRepeatHint() override { return " * Use Ctrl+; to repeat."; }
    const char* GetRevertHint() override {
        return " * Use left arrow key to re-touch/revert converted word to pinyin.";
    }
    int ClassifyNavKey(int vk) override {
        const auto found = navClasses.find(vk);
        return found == navClasses.end() ? 0 : found->second;
    }
    void Trace(const char* text) override { Record("Trace", text); }
    void TellUser(const char* text) override { Record("TellUser", text); }

    bool IsKeyHeld(int vk) override { return heldKeys.count(vk) != 0; }
    int64_t NowSeconds() override { return now; }
    void Beep() override { Record("Beep", ""); }
    void BeginWaitCursor() override {
        ++waitCursorDepth;
        Record("BeginWaitCursor", "");
    }
    void EndWaitCursor() override {
        --waitCursorDepth;
        Record("EndWaitCursor", "");
    }
    AString DataFolder() override { return AString(dataFolder.c_str()); }
    AString UserFolder() override {
        return AString((userFolder.empty() ? dataFolder : userFolder).c_str());
    }
    int ProcessId() override { return processId; }
    // Only records the request; the file's attributes are left alone and 0 is returned.
    int ClearReadOnly(const char* path, int readOnly, int hidden) override {
        Record("ClearReadOnly", std::string(path) + "," + Join({readOnly, hidden}));
        return 0;
    }
    void MakeFileWritable(const char* path) override { Record("MakeFileWritable", path); }
    // Unlike the other file calls, this one really deletes, returning std::remove's result: 0 on
    // success, nonzero otherwise.
    int ForceDeleteFile(const char* path) override {
        Record("ForceDeleteFile", path);
        return std::remove(path);
    }

  private:
    // The server bounds a formatted interface text to 651 bytes.
    static constexpr int kFormattedTextMax = 651;

    static std::string Format(const char* format, va_list args) {
        // vsnprintf stops at sizeof(text) - 1 bytes and always adds the terminator, so longer
        // texts are cut at 651 bytes.
        char text[kFormattedTextMax + 1];
        std::vsnprintf(text, sizeof(text), format, args);
        return text;
    }
    // Comma-separated with no spaces: {1, 2, 3} gives "1,2,3".
    static std::string Join(std::initializer_list<int> values) {
        std::string joined;
        for (int value : values) {
            joined += (joined.empty() ? "" : ",") + std::to_string(value);
        }
        return joined;
    }
    // Stored as "Name(argument)"; an empty argument gives "Name()", which is what CountCalls
    // prefixes match against.
    void Record(const char* name, const std::string& argument) {
        calls.push_back(std::string(name) + "(" + argument + ")");
    }
    void Record(const char* name, int argument) { Record(name, std::to_string(argument)); }
};
