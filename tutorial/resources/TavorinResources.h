// Resource and control ids of the slide show, shared by Tavorin.rc and the program.
#pragma once

#define IDD_SHOW 101
#define IDI_TAVORIN 101
#define IDB_DRAG_HANDLE 139
#define IDC_HAND_CURSOR 143

#define IDC_PREV_PAGE 3
#define IDC_PAUSE 4
#define IDC_CONTENTS 5
#define IDC_DRAG_HANDLE 138
#define IDC_NEXT_PAGE 1001
#define IDC_LANGUAGE 1002
#define IDC_CLOSE 1019
