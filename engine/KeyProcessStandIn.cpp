// Stand-ins for the typing-key entry points until key processing is built.
#include "ChnChars.h"

int CChnChars::ProcessKey(int, FocusWindow, int) { return 0; }

int CChnChars::VirtualKeyToChar(int, int, int) { return 0; }

int CChnChars::CommitCharAndReset(FocusWindow, unsigned short) { return 1; }

int CChnChars::OnInputModeChange(int, int, int) { return 0; }
