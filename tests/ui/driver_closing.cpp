// The window commands, driven from outside through window messages only:
// QUIT, Alt+F4 and File > Exit with unsaved work and without, and the end
// of the session.
#include "driver_session.hpp"

#include <atomic>

namespace quorvex::driver {
namespace {

// What the window gave the system for a message of the session's end, and
// the boxes it asked first.
struct SessionReply {
    std::vector<std::string> boxes;
    bool replied = false;
    DWORD_PTR result = 0;
};

// Sends the message as the system does, with a time limit, from a thread of
// its own; meanwhile answers each box of the process with `answer` and gives
// each file dialog the next of the paths (cancels it when none is left).
SessionReply SendSessionMessage(Session& s, UINT message, WPARAM wParam, int answer,
                                const std::vector<std::string>& paths = {}) {
    SessionReply reply;
    std::atomic<bool> done{false};
    std::thread sender([&] {
        reply.replied = SendMessageTimeoutA(s.Main(), message, wParam, 0, SMTO_NORMAL, 20000, &reply.result) != 0;
        done = true;
    });
    std::size_t next = 0;
    while (!done) {
        AnswerWindowShown(s.App().Id(), [answer](HWND) { return answer; }, paths, next, reply.boxes);
        Sleep(10);
    }
    sender.join();
    return reply;
}

std::string Described(const SessionReply& reply) {
    return std::string(reply.replied ? (reply.result ? "TRUE" : "FALSE") : "no reply") + ", boxes " +
           Joined(reply.boxes);
}

bool Asked(const SessionReply& reply) {
    return reply.boxes.size() == 1 && Contains(reply.boxes[0], "not saved") &&
           Contains(reply.boxes[0], "keep the window open");
}

bool EndsWithCodeZero(Session& s) {
    DWORD exitCode = 12345;
    return s.App().WaitForExit(5000, exitCode) && exitCode == 0;
}

// With the Add Method dialog up, the end is refused at once: no question
// stacks on the dialog, which stays with the class.
void CheckSessionEndUnderDialog(Checks& checks, Session& s) {
    const HWND dialog = s.OpenDialog(kAddMethod, "Add Method");
    if (!checks.Expect(dialog != nullptr, "\"Add Method\" opens its dialog")) return;
    const SessionReply reply = SendSessionMessage(s, WM_QUERYENDSESSION, 0, IDNO);
    checks.Expect(reply.replied && reply.result == FALSE && reply.boxes.empty() && s.StaysOpen(dialog),
                  "with a dialog up the end of the session is refused without a question (" + Described(reply) + ")");
    Session::Click(dialog, kMethodCancel);
    s.WaitGone(dialog);
}

// The end of the session with unsaved work asks what closing asks: Cancel,
// and Yes whose save is cancelled, refuse it and keep the window; Yes that
// saves and No let it end. An end that does not come leaves the window as
// it was; one that comes ends it without asking again.
void CheckSessionEndUnsaved(Checks& checks, const std::string& program, const std::string& saved) {
    DeleteFileA(saved.c_str());
    Session s(checks, program, "the end of the session with unsaved work");
    if (!s.Ready()) return;
    SetTextOf(s.Item(kClassName), "Ending");
    s.AddMethod("Kept", "", "");
    CheckSessionEndUnderDialog(checks, s);
    struct Case {
        int answer;
        std::vector<std::string> paths;
        DWORD_PTR result;
        const char* what;
    };
    const Case cases[] = {
        {IDCANCEL, {}, FALSE, "Cancel refuses the end"},
        {IDYES, {}, FALSE, "Yes whose save is cancelled refuses the end"},
        {IDYES, {saved}, TRUE, "Yes that saves lets the session end"},
    };
    for (const Case& c : cases) {
        const SessionReply reply = SendSessionMessage(s, WM_QUERYENDSESSION, 0, c.answer, c.paths);
        checks.Expect(reply.replied && reply.result == c.result && Asked(reply) && IsWindowVisible(s.Main()) &&
                          s.Methods() == std::vector<std::string>{"Kept"},
                      std::string(c.what) + " and keeps the window for now (" + Described(reply) + ")");
    }
    checks.Expect(Contains(ReadBytes(saved), "\"Kept\""), "Yes saved the description");
    const SessionReply notEnding = SendSessionMessage(s, WM_ENDSESSION, FALSE, IDNO);
    checks.Expect(notEnding.replied && notEnding.boxes.empty() && IsWindowVisible(s.Main()) &&
                      s.Methods() == std::vector<std::string>{"Kept"},
                  "a session that does not end leaves the window as it was (boxes " + Joined(notEnding.boxes) + ")");
    s.AddMethod("More", "", "");
    const std::size_t mark = s.Mark();
    const SessionReply no = SendSessionMessage(s, WM_QUERYENDSESSION, 0, IDNO);
    checks.Expect(no.replied && no.result == TRUE && Asked(no),
                  "No lets the session end (" + Described(no) + ")");
    const SessionReply ending = SendSessionMessage(s, WM_ENDSESSION, TRUE, IDNO);
    checks.Expect(ending.boxes.empty() && EndsWithCodeZero(s) && Contains(s.OutputSince(mark), "MFree>:  "),
                  "the session's end frees the records without asking again and ends the process with code 0 (boxes " +
                      Joined(ending.boxes) + ")");
}

// With nothing unsaved the end is let happen at once.
void CheckSessionEndSaved(Checks& checks, const std::string& program, const std::string& folder) {
    Session s(checks, program, "the end of the session after BUILD");
    if (!s.Ready()) return;
    s.AddMethod("Built", "", "");
    s.Build(folder, "Ended");
    const std::size_t mark = s.Mark();
    const SessionReply reply = SendSessionMessage(s, WM_QUERYENDSESSION, 0, IDCANCEL);
    checks.Expect(reply.replied && reply.result == TRUE && reply.boxes.empty(),
                  "after BUILD wrote the class the end of the session is let happen without a question (" +
                      Described(reply) + ")");
    const SessionReply ending = SendSessionMessage(s, WM_ENDSESSION, TRUE, IDCANCEL);
    checks.Expect(ending.boxes.empty() && EndsWithCodeZero(s) && Contains(s.OutputSince(mark), "MFree>:  "),
                  "and its end frees the records and ends the process with code 0");
}

}  // namespace

// QUIT, Alt+F4, File > Exit and the end of the session ask about unsaved
// work as Open does: Cancel keeps the window, Yes saves a description first;
// after a BUILD that wrote the class nothing is asked.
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
    CheckSessionEndUnsaved(checks, program, folder + "\\Ending.json");
    CheckSessionEndSaved(checks, program, folder);
}

}  // namespace quorvex::driver
