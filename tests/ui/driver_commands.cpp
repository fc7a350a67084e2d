// The window commands' checks in turn, each part in a Quorvex.exe of its own.
#include "driver_commands.hpp"

#include "driver_session.hpp"

namespace quorvex::driver {

void CheckFaultsAtDpi(Checks& checks, const std::string& program, int dpi) {
    // Set before the session is made, and not put back afterwards, so it also holds for whatever
    // the driver runs next.
    screenDpi = dpi;
    Session s(checks, program, "the faults a user met at " + std::to_string(dpi) + " dots per inch, replayed");
    if (s.Ready()) CheckFaults(s, OutputFolder("built"), true);
}

void CheckWindowCommands(Checks& checks, const std::string& program) {
    const std::string folder = OutputFolder("built");
    {
        // The braces end this session before the next one starts, so no part sees the entries,
        // fields or focus of another. A program that is not ready costs only its own part; the
        // rest still run.
        Session s(checks, program, "Tab in the main window; the Add Method dialog");
        if (s.Ready()) {
            // Must come first: it expects the focus a fresh window starts with, in the class name
            // field.
            CheckTab(s);
            CheckAddMethodDialog(s, folder);
        }
    }
    {
        Session s(checks, program, "the Add Variable dialog");
        if (s.Ready()) CheckAddVariableDialog(s, folder);
    }
    {
        Session s(checks, program, "selection and Delete");
        if (s.Ready()) CheckSelectionAndDelete(s, folder);
    }
    {
        Session s(checks, program, "the worked example through the window");
        if (s.Ready()) CheckWorkedExample(s, folder);
    }
    {
        Session s(checks, program, "BUILD into a long folder, a missing folder and up to MAX_PATH");
        if (s.Ready()) CheckBuildFolders(s);
    }
    {
        Session s(checks, program, "the faults a user met, replayed");
        if (s.Ready()) CheckFaults(s, folder);
    }
    {
        Session s(checks, program, "Delete and Change Entry from the keyboard");
        if (s.Ready()) CheckEntryKeys(s);
    }
    {
        Session s(checks, program, "File > Classes in Folder");
        if (s.Ready()) CheckClassTree(s);
    }
    // Gets the program path instead of a session, because it ends several programs and starts each
    // itself.
    CheckClosing(checks, program);
}

}  // namespace quorvex::driver
