// The questions and notices of the dialogs, in the server's message box. Tests answer them
// through a hook instead, since a modal box would wait for a click.
#pragma once

#include <windows.h>

#include <functional>

// Type 0 OK, MB_YESNO Yes/No; defaultButton IDNO makes No the default. Returns IDOK, IDYES,
// IDNO, or IDCANCEL when closed otherwise. The English text is translated first.
int ShowDialogMessage(HWND owner, const char* text, int type, int defaultButton = -1);

// Replaces the message box for tests (an empty function restores it).
using DialogMessageHook = std::function<int(const char* text, int type)>;
void SetDialogMessageHook(DialogMessageHook hook);
