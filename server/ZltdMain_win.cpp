// The server program's entry: its one application object runs the whole life of the server.
#include <windows.h>

#include "MdiApp_win.h"
#include "SystemLibrary_win.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    SearchLibrariesInSystemFolderOnly();
    CMdiApp app;
    return app.Run(instance);
}
