// Module-wide state of the DLL: its handle, the lock around the class factory and the module
// reference count that decides when the DLL may unload.
#pragma once

#include <windows.h>

HINSTANCE ModuleHandle();
// The module count starts at -1 (no outstanding reference) and changes only by interlocked
// steps; when a release takes it below 0 the class factory is freed.
void DllAddRef();
void DllRelease();
LONG ModuleRefCount();
// Guards the creation and the freeing of the class factory.
CRITICAL_SECTION& FactoryLock();
// The class "ZeltaIME.KeyWindow", registered when the module is loaded into a process.
ATOM KeyWindowClassAtom();
