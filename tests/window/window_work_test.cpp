/*
 * Checks the texts by which the window tells of unsaved work and of what a command did: its title,
 * the question asked before work is let go, and the status line. WindowWork and StaleStatus keep
 * state between calls, so each of their tables is one story told to a single object in row order;
 * a row moved or left out changes what later rows should give. The question and the status texts
 * come from free functions, and their rows stand alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "window/build_status.hpp"
#include "window/window_work.hpp"

namespace quorvex {
namespace {


constexpr char kApp[] = "Quorvex for MASM 32";

// The steps a user takes, each with the class it leaves: the title and the
// description Save Description writes without asking, afterwards.
TEST(window_work_test, the_title_and_the_description_follow_the_files) {
    // classNow is the class as text at that moment; the title has its star where this differs from
    // the text last opened, saved or built. After BUILD with "point+" the description path stays
    // point.json, and going back to "point" brings the star although that text was once opened,
    // since the built text is now the one compared.
    const struct {
        std::string step;
        std::function<void(WindowWork&)> apply;
        std::string classNow;
        std::string title;
        std::string description;
    } steps[] = {
        {"start", [](WindowWork& w) { w.Emptied("empty"); }, "empty", kApp, ""},
        {"typing", [](WindowWork&) {}, "typed", std::string("*") + kApp, ""},
        {"Open of a description", [](WindowWork& w) { w.Opened("point", "C:\\work\\point.json", true); }, "point",
         std::string("point.json - ") + kApp, "C:\\work\\point.json"},
        {"a change", [](WindowWork&) {}, "point+", std::string("*point.json - ") + kApp, "C:\\work\\point.json"},
        {"BUILD", [](WindowWork& w) { w.Built("point+", "C:\\out\\Point.asm"); }, "point+",
         std::string("Point.asm - ") + kApp, "C:\\work\\point.json"},
        {"the change undone", [](WindowWork&) {}, "point", std::string("*Point.asm - ") + kApp, "C:\\work\\point.json"},
        {"Open of a class file", [](WindowWork& w) { w.Opened("circle", "C:\\out\\Circle.asm", false); }, "circle",
         std::string("Circle.asm - ") + kApp, ""},
        {"Save Description", [](WindowWork& w) { w.DescriptionSaved("circle", "C:\\d\\circle.json"); }, "circle",
         std::string("circle.json - ") + kApp, "C:\\d\\circle.json"},
        {"New", [](WindowWork& w) { w.Emptied("empty"); }, "empty", kApp, ""},
    };
    WindowWork work;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.apply(work);
        EXPECT_EQ(work.Title(step.classNow, kApp), step.title);
        EXPECT_EQ(work.DescriptionPath(), step.description);
    }
}

TEST(window_work_test, the_question_says_what_no_and_cancel_do) {
    const struct {
        LetGo what;
        std::string no, cancel;
    } cases[] = {
        {LetGo::Open, "No: open without saving them.", "Cancel: open nothing."},
        {LetGo::New, "No: start a new class without saving them.", "Cancel: keep the class."},
        {LetGo::Close, "No: close without saving them.", "Cancel: keep the window open."},
    };
    for (const auto& c : cases) {
        const std::string question = UnsavedWorkQuestion(c.what);
        EXPECT_TRUE(question.starts_with("The class holds changes that are not saved. Yes: save them as a "
                                         "description first. "))
            << question;
        // Wants both sentences in this order with one blank between them, so a question that has
        // them apart or swapped fails.
        EXPECT_NE(question.find(c.no + " " + c.cancel), std::string::npos) << question;
    }
}

TEST(window_work_test, the_status_line_says_what_went_wrong_or_that_the_file_was_written) {
    // wrong and written are separate answers: "Move" or "Writing: ..." is neither, and no row is
    // both.
    const struct {
        std::string status;
        bool wrong, written;
    } cases[] = {
        {std::string(kNoMethodsStatus), true, false},
        {NotWrittenStatus("The class has 1 warning"), true, false},
        {WriteFailedStatus("Access denied."), true, false},
        {"Failed! not enough memory", true, false},
        {std::string(kDeleteNotValidStatus), true, false},
        {std::string(kChangeNotValidStatus), true, false},
        {"Override Method: the class has no parent", true, false},
        {"Classes in Folder: C:\\Empty holds no class files", true, false},
        {FileWrittenStatus("C:\\Point.asm") + ", note: the checks were skipped", false, true},
        {KeptHandEditsStatus("C:\\Point.asm"), false, true},
        {UpToDateStatus("C:\\Point.asm"), false, true},
        {"Writing: C:\\Point.asm...", false, false},
        {"Move", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaysWhatWentWrong(c.status), c.wrong) << c.status;
        EXPECT_EQ(SaysFileWritten(c.status), c.written) << c.status;
    }
}

// Each command: the status line before and after it, the class after it,
// and whether the status line is then emptied.
TEST(window_work_test, an_error_goes_once_the_class_changes) {
    const std::string noMethods(kNoMethodsStatus);
    const struct {
        std::string before, after, classText;
        bool emptied;
    } commands[] = {
        {"", noMethods, "A", false},                  // BUILD says why it wrote nothing
        {noMethods, noMethods, "A", false},           // a command that changes nothing
        {noMethods, noMethods, "A+Move", true},       // Add Method mends it
        {"", "Move", "A+Move", false},                // a selection
        {"Move", "Move", "A+Move+Size", false},       // an add keeps the name shown
        {"Move", noMethods, "A", false},              // said of this class
        {noMethods, "", "A", false},                  // emptied by the command itself
        {"", "", "B", false},
    };
    // The second and third rows have the same before and after and differ only in the class, "A"
    // and then "A+Move", so the answer rests on the class that the object kept from the row
    // before. EmptyAfter is therefore called once for each command, also where it answers no.
    StaleStatus stale;
    for (std::size_t i = 0; i < std::size(commands); ++i) {
        // The row's number serves as its name in a failure message.
        SCOPED_TRACE(i);
        const auto& c = commands[i];
        EXPECT_EQ(stale.EmptyAfter(c.before, c.after, c.classText), c.emptied);
    }
}

}  // namespace
}  // namespace quorvex
