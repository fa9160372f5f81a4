#include "DialogMessages_win.h"

#include "CodePage.h"
#include "ServerState_win.h"
#include "UiTranslate.h"

namespace {

// Stands in for the server's own message box until that exists: the system box with its
// caption and the same results.
constexpr char16_t kCaption[] = u"Perwik";

DialogMessageHook& Hook() {
    static DialogMessageHook hook;
    return hook;
}

}  // namespace

void SetDialogMessageHook(DialogMessageHook hook) {
    Hook() = std::move(hook);
}

int ShowDialogMessage(HWND owner, const char* text, int type, int defaultButton) {
    if (Hook()) {
        return Hook()(text, type);
    }
    const AString translated = TranslateUiText(g_uiSettings.language, text, 0);
    const std::u16string wide = GbkToWideString(translated.GetString(), -1);
    UINT flags = static_cast<UINT>(type) | MB_SETFOREGROUND;
    if (type == MB_YESNO && defaultButton == IDNO) {
        flags |= MB_DEFBUTTON2;
    }
    return MessageBoxW(owner, reinterpret_cast<const wchar_t*>(wide.c_str()), reinterpret_cast<const wchar_t*>(kCaption), flags);
}
