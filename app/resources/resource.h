// Identifiers shared by the program's code and its resource script.
#pragma once

// Keyboard commands; the buttons themselves have no id and are told apart by their handles.
#define IDM_ABOUT 9001
#define IDM_CONVERT 9002
#define IDM_WEB_SITE 9003
#define IDM_BROWSE_SOURCE 9021
#define IDM_BROWSE_DESTINATION 9022

#define IDD_ABOUT 9004
#define IDC_ABOUT_OK 9015

// The system menu's own commands, multiples of 16 below 0xF000 as
// WM_SYSCOMMAND requires: the Text encoding items from here on, 16 apart.
#define IDM_TEXT_ENCODING 0x1000
