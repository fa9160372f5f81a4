// Stand-ins for the key-message entry points until key dispatch is built.
#include "ChnChars.h"

int CChnChars::ProcessKeyEvent(int, int, intptr_t, int) { return 0; }

int CChnChars::TrackPaneVisibility(int) { return 1; }
