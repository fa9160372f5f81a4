// Resource ids of the server program.
#pragma once

#define IDR_MAINFRAME_MENU 4
#define IDD_MSGBOX 112
#define IDB_MENU_CHECK 132
#define IDB_SYMBOL_MARK 142
#define IDI_TRAY 152
#define IDI_TRAY_WESTERN 153
#define IDB_BAR_STRIP 161
#define IDB_SPLASH 174

// The input panes' small pictures.
#define IDB_FORECAST_LEFT 11
#define IDB_FORECAST_RIGHT 12
#define IDB_SEPARATOR_KEYS 131
#define IDB_ROW_ARROW 172
#define IDB_BAR_ARROW 173
#define IDB_FIRST_MARK 178
