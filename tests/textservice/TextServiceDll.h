// The text service DLL as the tests load it (copied beside the test program), with COM
// initialised for the test thread.
#pragma once

#include <windows.h>

#include <string>

struct TextServiceDll {
    HMODULE module = nullptr;
    HRESULT(STDAPICALLTYPE* getClassObject)(REFCLSID, REFIID, void**) = nullptr;
    HRESULT(STDAPICALLTYPE* canUnloadNow)() = nullptr;
    HRESULT(STDAPICALLTYPE* registerServer)() = nullptr;
    HRESULT(STDAPICALLTYPE* unregisterServer)() = nullptr;
    std::wstring path;
};

// {D2291A80-84D8-4641-9AB2-BDD1472C846B}, the service's class, and its language profile.
inline const CLSID kServiceClsid = {0xd2291a80,
                                    0x84d8,
                                    0x4641,
                                    {0x9a, 0xb2, 0xbd, 0xd1, 0x47, 0x2c, 0x84, 0x6b}};
inline const GUID kServiceProfile = {0x83955c0e,
                                     0x2c09,
                                     0x47a5,
                                     {0xbc, 0xf3, 0xf2, 0xb9, 0x8e, 0x11, 0xee, 0x8b}};

// Loaded once per process and kept: the DLL's shared section and window class live with it.
const TextServiceDll& LoadTextService();
