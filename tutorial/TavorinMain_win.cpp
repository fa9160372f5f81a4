// Tavorin: the tutorial slide show. The server starts it with "-CN" or "-EN".
#include <windows.h>
#include <ole2.h>

#include <string>

#include "GlyphText_win.h"
#include "Navigation.h"
#include "PagePainter_win.h"
#include "PathFiles.h"
#include "PathFiles_win.h"
#include "ShowState_win.h"
#include "ShowTexts.h"
#include "ShowWindow_win.h"
#include "SystemLibrary_win.h"
#include "resources/TavorinResources.h"

namespace tutorial {

// This function-local static is built on the first call and lives until the program exits; WinMain
// makes that first call.
ShowState& Show() {
    static ShowState show;
    return show;
}

namespace {

constexpr char kTempPictureName[] = "chnshowtmp0.tmp";

// The user's temporary folder with its trailing backslash, as a narrow path (its short form
// when the ANSI code page cannot hold its name); empty when there is none.
std::string UserTempFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    // GetTempPathW returns the length without the NUL, or the size it needs when the buffer is too
    // small; any length above MAX_PATH is treated as no folder.
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    std::string folder;
    if (length == 0 || length > MAX_PATH || !UsableNarrowPath(std::wstring(path, length), folder)) {
        return std::string();
    }
    return folder;
}

bool PrepareResources(ShowState* show) {
    const std::string temp = UserTempFolder();
    // With no usable folder the path stays empty, and LoadPictureResource then returns null for
    // every picture.
    show->tempPicturePath = temp.empty() ? std::string() : temp + kTempPictureName;
    try {
        // resize can throw bad_alloc, and the program then ends before any window exists.
        show->pictureBuffer.resize(kPictureBufferBytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return LoadGlyphFont(&show->glyphs);
}

enum class KeyOutcome { Handled, EndLoop, NotOurs };

KeyOutcome HandleLoopKey(const MSG& msg, HWND window) {
    // Alt+F4 arrives as WM_SYSKEYDOWN; a negative GetKeyState means that Alt is held down.
    if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4 && GetKeyState(VK_MENU) < 0) {
        return KeyOutcome::EndLoop;
    }
    if (msg.message != WM_KEYDOWN) {
        return KeyOutcome::NotOurs;
    }
    switch (msg.wParam) {
        case VK_BACK:
        case VK_LEFT:
        case VK_UP:
            // The command is posted, so it runs when the loop next dispatches it.
            PostMessageA(window, WM_COMMAND, IDC_PREV_PAGE, 0);
            return KeyOutcome::Handled;
        case VK_RETURN:
        case VK_RIGHT:
        case VK_DOWN:
            PostMessageA(window, WM_COMMAND, IDC_NEXT_PAGE, 0);
            return KeyOutcome::Handled;
        case VK_ESCAPE:
            return KeyOutcome::EndLoop;
        case VK_F1:
            MessageBoxA(window, kHelpText, kHelpCaption, MB_ICONINFORMATION);
            return KeyOutcome::Handled;
        default:
            return KeyOutcome::NotOurs;
    }
}

void RunMessageLoop(ShowState* show) {
    MSG msg;
    // The loop stops on a negative page, on WM_QUIT (0) or on an error (-1). Keys are screened
    // before IsDialogMessageA, which would otherwise take Enter, Escape and the arrows for dialog
    // navigation.
    while (show->position.currentPage >= 0 && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        const KeyOutcome outcome = HandleLoopKey(msg, show->window);
        if (outcome == KeyOutcome::EndLoop) {
            break;
        }
        if (outcome == KeyOutcome::Handled || IsDialogMessageA(show->window, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// This also runs when dialog creation failed, so every handle is tested before it is freed.
void ReleaseResources(ShowState* show) {
    ReleasePictureCaches();
    if (show->window) {
        KillTimer(show->window, 1);
        DestroyWindow(show->window);
    }
    if (!show->usedPicturePath.empty()) {
        RemoveFile(show->usedPicturePath);
    }
    FreeGlyphFont(&show->glyphs);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(show->nextArrowRegion), static_cast<HGDIOBJ>(show->prevArrowRegion),
                           static_cast<HGDIOBJ>(show->redBrush), static_cast<HGDIOBJ>(show->pageBrush)}) {
        if (object) {
            DeleteObject(object);
        }
    }
}

}  // namespace
}  // namespace tutorial

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    using namespace tutorial;
    SearchLibrariesInSystemFolderOnly();
    ShowState& show = Show();
    show.pages.Select(WantsChinese(commandLine));
    if (!PrepareResources(&show)) {
        return 0;
    }
    OleInitialize(nullptr);  // for the OLE picture loader
    show.icon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_TAVORIN));
    show.handCursor = LoadCursorA(instance, MAKEINTRESOURCEA(IDC_HAND_CURSOR));
    show.redBrush = CreateSolidBrush(kRedColor);
    show.pageBrush = CreateSolidBrush(kPageColor);
    // The page is set to 0 before the dialog exists, so the loop's condition holds from the start.
    show.position.currentPage = 0;
    // WM_INITDIALOG sets show.window during this call, so a null window afterwards means that
    // creation failed.
    CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_SHOW), nullptr, ShowDialogProc, 0);
    if (show.window != nullptr) {
        RunMessageLoop(&show);
    }
    ReleaseResources(&show);
    OleUninitialize();
    return 0;
}
