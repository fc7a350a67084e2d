// Resource and control numbers, shared by quorvex.rc and the program.
#pragma once

// Dialogs
#define IDD_MAIN                5001
#define IDD_ADD_METHOD          5002
#define IDD_ADD_VARIABLE        5003
#define IDD_OVERRIDE_METHOD     5004
#define IDD_CLASS_TREE          5005

// Menus and commands
#define IDM_MAIN_MENU           600
#define IDM_FILE_POPUP          1000
#define IDM_FILE_EXIT           1010
#define IDM_FILE_OPEN           1011
#define IDM_FILE_SAVE_DESCRIPTION 1012
#define IDM_FILE_NEW            1013
#define IDM_FILE_SAVE_DESCRIPTION_AS 1014
#define IDM_FILE_CLASSES_IN_FOLDER 1015
#define IDM_EDIT_POPUP          1100
#define IDM_EDIT_CHANGE_ENTRY   1110
#define IDM_EDIT_DELETE_ENTRY   1111
#define IDM_EDIT_OVERRIDE_METHOD 1112
#define IDM_HELP_POPUP          1800
#define IDM_HELP_ABOUT          1900

// Keyboard shortcuts of the menu commands
#define IDA_MAIN                700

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

// Add Method (IDD_ADD_METHOD)
#define IDE_METHOD_NAME         6011
#define IDE_METHOD_PROTO        6012
#define IDE_METHOD_DESCRIPTION  6013
#define IDB_METHOD_DWORD        8011
#define IDB_METHOD_WORD         8012
#define IDB_METHOD_BYTE         8013
#define IDB_METHOD_OK           8014
#define IDB_METHOD_CANCEL       8015

// Add Variable (IDD_ADD_VARIABLE)
#define IDE_VARIABLE_NAME       6021
#define IDE_VARIABLE_VALUE      6022
#define IDR_VARIABLE_DWORD      7031
#define IDR_VARIABLE_WORD       7032
#define IDR_VARIABLE_BYTE       7033
#define IDX_VARIABLE_GET        7034
#define IDX_VARIABLE_SET        7035
#define IDB_VARIABLE_OK         8019
#define IDB_VARIABLE_CANCEL     8020

// Override Method (IDD_OVERRIDE_METHOD)
#define IDL_OVERRIDE_METHODS    6031
#define IDE_OVERRIDE_DESCRIPTION 6032
#define IDB_OVERRIDE_OK         8021
#define IDB_OVERRIDE_CANCEL     8022

// Classes in Folder (IDD_CLASS_TREE)
#define IDT_CLASS_TREE_FOLDER   6041
#define IDL_CLASS_TREE          6042
#define IDB_CLASS_TREE_OPEN     8025
#define IDB_CLASS_TREE_CLOSE    8026

#define IDC_STATIC              -1
