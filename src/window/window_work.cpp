/*
 * Judges whether the class holds unsaved work by comparing its text now with the text kept when it
 * last counted as saved, and words the question and the title that go with this. The texts
 * compared must all be made the same way, by ClassText, or an unchanged class would seem changed.
 * Opening, building and saving also keep the path that Title shows.
 */
#include "window/window_work.hpp"

#include <utility>

#include "description/description_writer.hpp"
#include "window/build_status.hpp"
#include "window/window_terms.hpp"

namespace quorvex {

std::string ClassText(const ClassDescription& description) { return DescriptionToJson(description); }

std::string UnsavedWorkQuestion(LetGo what) {
    std::string question = "The class holds changes that are not saved. Yes: save them as a description first. ";
    switch (what) {
        case LetGo::Open: return question + "No: open without saving them. Cancel: open nothing.";
        case LetGo::New: return question + "No: start a new class without saving them. Cancel: keep the class.";
        case LetGo::Close: return question + "No: close without saving them. Cancel: keep the window open.";
    }
    return question;
}

void WindowWork::Emptied(std::string classText) {
    saved_ = std::move(classText);
    file_.clear();
    description_.clear();
}

void WindowWork::Opened(std::string classText, std::string_view path, bool description) {
    saved_ = std::move(classText);
    file_ = path;
    description_ = description ? std::string(path) : std::string();
}

// The description's path stays as it was, so Save Description after a build still writes to the
// description opened or saved before it.
void WindowWork::Built(std::string classText, std::string_view path) {
    saved_ = std::move(classText);
    file_ = path;
}

void WindowWork::DescriptionSaved(std::string classText, std::string_view path) {
    saved_ = std::move(classText);
    file_ = path;
    description_ = path;
}

std::string WindowWork::Title(std::string_view classText, std::string_view appTitle) const {
    std::string title = Unsaved(classText) ? "*" : "";
    if (!file_.empty()) title += FileNameOf(file_) + " - ";
    return title + std::string(appTitle);
}

bool StaleStatus::EmptyAfter(std::string_view statusBefore, std::string_view statusNow, std::string_view classText) {
    // A changed line is a new message, so the class as it is now becomes the one that later calls
    // compare with.
    if (statusNow != statusBefore) {
        classWhenSaid_ = classText;
        return false;
    }
    if (!SaysWhatWentWrong(statusNow) || classText == classWhenSaid_) return false;
    classWhenSaid_ = classText;
    return true;
}

}  // namespace quorvex
