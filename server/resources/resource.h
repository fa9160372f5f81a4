// Resource ids of the server program.
#pragma once

#define IDR_MAINFRAME_MENU 4
#define IDD_MSGBOX 112
#define IDB_MENU_CHECK 132
#define IDI_TRAY 152
#define IDB_BAR_STRIP 161
#define IDB_SPLASH 174
