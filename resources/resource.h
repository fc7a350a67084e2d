// Resource and control numbers, shared by quorvex.rc and the program.
#pragma once

// Dialogs
#define IDD_MAIN                5001

// Menus and commands
#define IDM_MAIN_MENU           600
#define IDM_FILE_POPUP          1000
#define IDM_FILE_EXIT           1010
#define IDM_HELP_POPUP          1800
#define IDM_HELP_ABOUT          1900

// Icons and bitmaps (the splash picture is the named bitmap "ABitmap")
#define IDI_APP                 500

// Main window (IDD_MAIN)
#define IDE_MAIN_CLASS_NAME     6001
#define IDE_MAIN_PARENT_NAME    6051
#define IDT_MAIN_SAVE_PATH      6002
#define IDT_MAIN_STATUS         7004
#define IDL_MAIN_METHODS        7001
#define IDL_MAIN_VARIABLES      7002
#define IDB_MAIN_BUILD          8001
#define IDB_MAIN_ADD_METHOD     8002
#define IDB_MAIN_ADD_VARIABLE   8003
#define IDB_MAIN_QUIT           8005
#define IDB_MAIN_BROWSE_PATH    8006
#define IDB_MAIN_DELETE         8007

#define IDC_STATIC              -1
