/*
 * Keeps the instance handle first, so Instance() already answers inside InitInstance.
 */
#include "UiApp.h"

int UiApp::Run(HINSTANCE instance) {
    m_instance = instance;
    InitInstance();
    return ExitInstance();
}
