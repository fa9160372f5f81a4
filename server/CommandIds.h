// The server's command ids beyond those the text service shares (ServerProtocol.h): menu
// items, bar buttons and hot keys all reach the bar window as WM_COMMAND with one of these.
// The menu resource carries the same numbers.
#pragma once

#include "ServerProtocol.h"

constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_OPTIONS_MENU = 57703;
constexpr int ID_REPEAT_LAST_CHAR = 57718;
constexpr int ID_GUIDE = 57732;
constexpr int ID_UI_ENGLISH = 57734;
constexpr int ID_INPUT_MENU = 57737;
constexpr int ID_CUSTOMBAR_MENU = 57738;
constexpr int ID_INPUT_OPTIONS = 57741;
constexpr int ID_CHINESE_MODE = 57747;
constexpr int ID_INPUT_DEMO = 57761;
constexpr int ID_HIDE_TOOLBAR = 57767;
constexpr int ID_SHUTDOWN = 57768;
constexpr int ID_SYMBOL_INPUT = 57771;
constexpr int ID_ADD_SPACE = 57773;
constexpr int ID_UI_SIMPLIFIED = 57774;
constexpr int ID_UI_TRADITIONAL = 57775;
constexpr int ID_INTERFACE_PREFS = 57776;
constexpr int ID_MANAGE_WORDBASE = 57777;
constexpr int ID_QUICK_SYMBOL_HINT = 57780;
constexpr int ID_FORECAST_WORD = 57781;
constexpr int ID_WORDBASE_KEY = 57785;
