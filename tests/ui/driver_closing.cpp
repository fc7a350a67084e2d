// The window commands, driven from outside through window messages only:
// QUIT, Alt+F4 and File > Exit with unsaved work and without.
#include "driver_session.hpp"

namespace quorvex::driver {

// QUIT, Alt+F4 and File > Exit ask about unsaved work as Open does:
// Cancel keeps the window, Yes saves a description first; after a BUILD
// that wrote the class nothing is asked.
void CheckClosing(Checks& checks, const std::string& program) {
    const std::string folder = OutputFolder("closing");
    const std::string saved = folder + "\\Closing.json";
    DeleteFileA(saved.c_str());
    {
        Session s(checks, program, "fourth round 1. closing with unsaved work");
        if (!s.Ready()) return;
        SetTextOf(s.Item(kClassName), "Closing");
        s.AddMethod("Kept", "", "");
        DWORD exitCode = 0;
        const std::vector<std::string> quit = CloseAnswering(s.App(), s.Item(kQuit), BM_CLICK, 0, IDCANCEL, exitCode);
        checks.Expect(quit.size() == 1 && Contains(quit[0], "not saved") && Contains(quit[0], "keep the window open"),
                      "QUIT asks about the unsaved class (\"" + AllOf(quit) + "\")");
        checks.Expect(exitCode == 12345 && IsWindowVisible(s.Main()) && s.Methods() == std::vector<std::string>{"Kept"},
                      "Cancel keeps the window and the class " + Joined(s.Methods()));
        const std::vector<std::string> altF4 =
            CloseAnswering(s.App(), s.Main(), WM_SYSCOMMAND, SC_CLOSE, IDYES, exitCode, {saved});
        checks.Expect(altF4.size() == 1 && exitCode == 0 && Contains(ReadBytes(saved), "\"Kept\""),
                      "Alt+F4 asks too; Yes saves the description, then the process ends with code 0 (" +
                          std::to_string(exitCode) + ")");
    }
    Session s(checks, program, "fourth round 1. closing after BUILD");
    if (!s.Ready()) return;
    s.AddMethod("Built", "", "");
    s.Build(folder, "Closed");
    DWORD exitCode = 0;
    const std::vector<std::string> exit = CloseAnswering(s.App(), s.Main(), WM_COMMAND, 1010, IDCANCEL, exitCode);
    checks.Expect(exit.empty() && exitCode == 0,
                  "after BUILD wrote the class File > Exit asks nothing and ends the process (\"" + AllOf(exit) + "\")");
}

}  // namespace quorvex::driver
