#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "class_file/class_name.hpp"
#include "commands/keep_hand_edits.hpp"
#include "files/read_file.hpp"
#include "inheritance/ancestors.hpp"
#include "model/class_description.hpp"
#include "window/build_command.hpp"

// What BUILD asks before it writes: the checks, and the file in the way kept, merged or replaced.
namespace quorvex {

enum class Answer { Yes, No, Cancel };
enum class Choices { YesNo, YesNoCancel };

// The user, asked in the window's message boxes.
class Questions {
public:
    virtual ~Questions() = default;
    virtual Answer Ask(std::string_view text, Choices choices, Answer byDefault) = 0;
    virtual void Tell(std::string_view text) = 0;
};

// BUILD's questions before it writes `<folder>\<class>.asm`: the class
// checks, the scan of the folder included, and then the file in the way.
// An untouched class file or none goes ahead as BUILD always has; a class
// file with hand edits is merged when the user wants to keep them; anything
// else that is not a class file is replaced only when the user says so.
// The class is described only once BUILD asks.
class AskingBuildGuard final : public BuildGuard {
public:
    using Describe = std::function<ClassDescription()>;

    AskingBuildGuard(Describe describe, Questions& questions, StatusLine& status,
                     commands::ClassFileAccess access = commands::DirectAccess())
        : describe_(std::move(describe)), questions_(questions), status_(status), access_(std::move(access)) {}

    // A failure on the way, such as running out of memory, is said on the
    // status line as a failed write.
    bool MayWrite(const std::string& fullPath) override;
    const InheritedCode* Inherited() const override {
        return description_.inherited.Empty() ? nullptr : &description_.inherited;
    }
    // The note that the checks against the ancestors were skipped, when the
    // parent's file was not found.
    std::string WrittenNote() const override { return writtenNote_; }
    // The classes below in the save folder that no longer match: the user
    // is asked whether to update them (UpdateClassesBelow).
    std::string AfterWrite() override;

private:
    bool Guard(const std::string& fullPath);
    bool Inherits();
    bool ChecksPass(const commands::TargetFile& target);
    bool MayReplace(const std::string& fullPath, const commands::TargetFile& target);
    bool AskToKeepHandEdits(const std::string& fullPath, const commands::TargetFile& target);
    void KeepHandEdits(const std::string& fullPath, const commands::TargetFile& target);
    void ShowWritten(const std::string& status);
    void AddClassesBelow(const std::string& shown);

    Describe describe_;
    ClassDescription description_;
    std::filesystem::path path_;  // of the file BUILD writes
    inheritance::Ancestors ancestors_;
    std::vector<class_file::ClassFileInFolder> classFiles_;  // of the save folder, before the write
    std::string writtenNote_;
    Questions& questions_;
    StatusLine& status_;
    commands::ClassFileAccess access_;
};

}  // namespace quorvex
