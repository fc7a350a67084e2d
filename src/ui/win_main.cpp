#include <windows.h>

#include "ui/app.hpp"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The command line and the show command are not consulted.
    return quorvex::ui::RunApplication(GetModuleHandleA(nullptr));
}
