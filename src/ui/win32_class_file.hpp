#pragma once

#include <windows.h>

#include "ui/handles.hpp"
#include "window/class_file_creator.hpp"

// The Win32 file the writer writes BUILD's class file to.
namespace quorvex::ui {

// An open class file; every piece is one WriteFile.
class Win32ClassFile final : public ClassFile {
public:
    // A failed write leaves its error code in lastError.
    Win32ClassFile(UniqueHandle file, DWORD& lastError) noexcept : file_(std::move(file)), lastError_(lastError) {}
    // Gives the bytes WriteFile reports, or 0 when it fails, so a failed or
    // short write is never taken for a whole one.
    std::size_t Write(std::string_view piece) noexcept override;

private:
    UniqueHandle file_;
    DWORD& lastError_;
};

// Creates the class file for reading and writing, shared for both, replacing
// any file of that name, with the archive attribute.
// It outlives the files it creates.
class Win32ClassFileCreator final : public ClassFileCreator {
public:
    std::unique_ptr<ClassFile> Create(const std::string& path) override;
    std::string FailureReason() const override;

private:
    DWORD lastError_ = ERROR_SUCCESS;
};

}  // namespace quorvex::ui
