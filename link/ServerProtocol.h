// The protocol between the server and the text service: the server's window names, its private
// messages and command ids, the exchange file's name, section and keys, and the marker scan
// codes of the keystrokes the server injects. Both sides include this one header.
#pragma once

#include <cstdint>

#include "UserFolders.h"
#include "VirtualKeys.h"

// The control bar is the server's main window; the splash window marks a server starting up.
constexpr char kServerWindowClass[] = "ZLT_MAINPANE";
constexpr char kServerSplashTitle[] = "ZeltaImeSplash";

// Messages to the bar window (WM_USER = 0x400).
constexpr uint32_t WM_SRV_KEYUP = 0x409;
constexpr uint32_t WM_SRV_KEYDOWN = 0x40A;
constexpr uint32_t WM_SRV_CARETPOS = 0x40B;
constexpr uint32_t WM_SRV_SHOWBAR = 0x40D;
constexpr uint32_t WM_SRV_TESTKEY = 0x40F;
constexpr uint32_t WM_SRV_SINKKEY = 0x410;
constexpr uint32_t WM_SRV_SYMBOLINPUT = 0x411;
constexpr uint32_t WM_SRV_REPEATINPUT = 0x413;
constexpr uint32_t WM_SRV_WESTKEYUP = 0x414;

// wParam of WM_SRV_SYMBOLINPUT that opens or closes the symbol pane.
constexpr uintptr_t kSymbolInputRequest = 100;

// Menu commands, posted to the bar as WM_COMMAND (the message's number is kCommandMessage).
constexpr uint32_t kCommandMessage = 0x0111;
constexpr int ID_TOGGLE_INPUT_MODE = 105;
constexpr int ID_SHOW_KEYMAP = 57713;
constexpr int ID_CHINESE_NUMBER = 57720;
constexpr int ID_TRAD_CHINESE_NUMBER = 57721;
constexpr int ID_CHN_PUNCT_MARK = 57728;
constexpr int ID_CLEAR_INPUT = 57740;
constexpr int ID_TOGGLE_TRADITIONAL = 57753;
constexpr int ID_ALT_MINUS_KEY = 57765;
constexpr int ID_SHOW_TOOLBAR = 57766;
constexpr int ID_FULL_SIZE = 57769;
constexpr int ID_FIND_SAYING = 57782;
constexpr int ID_FIND_BY_PARTS = 57786;
// lParam of a tool's command when the text service's preserved key asked for it.
constexpr intptr_t kToolAskedByHotKey = 7;
// lParam of ID_ALT_MINUS_KEY when the text service's preserved key asks for the item change
// in reverse (Alt+Shift+I); 0 asks for it forwards.
constexpr intptr_t kItemChangeReverse = 1;

// The exchange file: an INI file with one section; numbers are decimal text.
constexpr char kExchangeFileName[] = "ZltIme.dat";
constexpr char kExchangeSection[] = "IME";
constexpr char kImeKeyHwndMain[] = "hwndMain";    // the bar window's handle
constexpr char kImeKeyInputMode[] = "InputMode";  // 1 Chinese, 0 Western
constexpr char kImeKeyEnlen[] = "Enlen";          // bytes of typed keys; nonzero: input pending
constexpr char kImeKeyRetVal[] = "RetVal";        // result of the last key message
constexpr char kImeKeyEmit[] = "Emit";            // 1 when "str" holds text to insert
constexpr char kImeKeyStr[] = "str";              // committed GBK text and the closing at sign
constexpr char kImeKeyMenuUp[] = "menuUp";        // 1 while a server menu is open
constexpr char kImeKeyCtrlBarUp[] = "CtrlBarUp";  // 1 while the bar is shown
constexpr char kImeKeyCapslock[] = "Capslock";    // written by the text service only

// Injected keystrokes ride on a virtual key no keyboard sends; the scan code says what to do.
constexpr uint32_t kMarkerVirtualKey = Vk::Accept;
constexpr uint32_t SCAN_FETCH_RESULT = 0xB7;     // fetch "str": text emitted outside a key message
constexpr uint32_t SCAN_FETCH_FORECAST = 0xC6;   // fetch "str": a forecast word was entered
constexpr uint32_t SCAN_REINSERT = 0xA9;         // insert the last fetched text again
constexpr uint32_t SCAN_CANDIDATE_CLICK = 0xA6;  // a digit or paging key for a clicked candidate
