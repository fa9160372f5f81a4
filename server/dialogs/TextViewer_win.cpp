/*
 * Opens modeless read-only windows on text files. ShowTextFileWindow reads the whole file, turns
 * its name and its GBK bytes into UTF-16, creates a TextViewer and keeps it in a file-level list
 * so the object outlives the call. The dialog sets its caption and text on init, stretches the
 * text control over its client area on every resize, and runs the close callback when it is
 * destroyed.
 */
#include "TextViewer_win.h"

#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "CodePage.h"
#include "DialogIds.h"
#include "FileBytes.h"
#include "UiDialog.h"

namespace {

class TextViewer : public UiDialog {
  public:
    TextViewer(HWND owner,
               std::u16string caption,
               std::u16string text,
               std::function<void()> onClosed)
        : UiDialog(IDD_TEXT_VIEWER, owner),
          m_caption(std::move(caption)),
          m_text(std::move(text)),
          m_onClosed(std::move(onClosed)) {}

  protected:
    BOOL OnInitDialog() override {
        // Both strings hold 16-bit UTF-16 units on Windows, so the buffer is passed as the wide
        // string the call expects.
        SetWindowTextW(Handle(), reinterpret_cast<const wchar_t*>(m_caption.c_str()));
        SetItemText(IDC_VIEWER_TEXT, m_text);
        return TRUE;
    }
    bool OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR&) override {
        if (message == WM_SIZE) {
            // Returning false lets the default handling of WM_SIZE go on after the control is
            // stretched.
            MoveWindow(Item(IDC_VIEWER_TEXT), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        }
        return false;
    }
    void OnDestroy() override {
        if (m_onClosed) {
            // The callback is cleared before it is called, so it runs at most once even if
            // destruction is reached again.
            std::exchange(m_onClosed, nullptr)();
        }
    }

  private:
    std::u16string m_caption;
    std::u16string m_text;
    std::function<void()> m_onClosed;
};

// The open viewers; one whose window has closed is dropped when the next one opens.
std::vector<std::unique_ptr<TextViewer>> g_viewers;

}  // namespace

HWND ShowTextFileWindow(const std::string& path, HWND owner, std::function<void()> onClosed) {
    std::vector<uint8_t> read;
    // The largest size_t puts no limit on the read, so the whole file is loaded.
    if (!ReadFileBytes(path, std::numeric_limits<size_t>::max(), read)) {
        return nullptr;
    }
    const std::string bytes(read.begin(), read.end());
    std::erase_if(g_viewers, [](const std::unique_ptr<TextViewer>& viewer) {
        return viewer->Handle() == nullptr;
    });
    // The caption is the part after the last slash or backslash, or the whole path when there is
    // none.
    const size_t slash = path.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto viewer = std::make_unique<TextViewer>(
        owner, GbkToWideString(name.c_str(), static_cast<int>(name.size()), kCodePageGbk),
        GbkToWideString(bytes.c_str(), static_cast<int>(bytes.size()), kCodePageGbk),
        std::move(onClosed));
    HWND window = viewer->Create();
    if (window == nullptr) {
        return nullptr;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    // Kept in g_viewers so the dialog object stays alive while its modeless window is open.
    g_viewers.push_back(std::move(viewer));
    return window;
}
