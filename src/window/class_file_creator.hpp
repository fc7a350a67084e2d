#pragma once

#include <memory>
#include <string>

#include "writer/class_output.hpp"

// The files BUILD creates, over whatever the system gives.
namespace quorvex {

// An open class file; destroying it closes the file.
class ClassFile : public ClassFileOutput {};

// Creates the class file at a path, replacing any file of that name.
class ClassFileCreator {
public:
    virtual ~ClassFileCreator() = default;
    // Null when the file cannot be created.
    virtual std::unique_ptr<ClassFile> Create(const std::string& path) = 0;
    // Why the last creation, or a write to a file it created, failed, in
    // the system's words; empty when there is nothing to say.
    virtual std::string FailureReason() const { return {}; }
};

}  // namespace quorvex
