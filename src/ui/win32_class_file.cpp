/*
 * Creates a class file and writes it piece by piece through Win32, the creator and its files
 * sharing one error code.
 */
#include "ui/win32_class_file.hpp"

#include "ui/system_message.hpp"

namespace quorvex::ui {

std::size_t Win32ClassFile::Write(std::string_view piece) noexcept {
    // WriteFile counts in a DWORD: with a 64-bit size_t, a piece of exactly 4 GiB would be cast to
    // length 0, so it is refused first.
    if constexpr (sizeof(std::size_t) > sizeof(DWORD)) {
        if (piece.size() > MAXDWORD) return 0;
    }
    DWORD written = 0;
    if (!WriteFile(file_.Get(), piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr)) {
        lastError_ = GetLastError();
        return 0;
    }
    return written;
}

std::unique_ptr<ClassFile> Win32ClassFileCreator::Create(const std::string& path) {
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr));
    if (!file) {
        lastError_ = GetLastError();
        return nullptr;
    }
    // The file gets a reference to lastError_, so FailureReason also tells of a write that fails
    // later.
    return std::make_unique<Win32ClassFile>(std::move(file), lastError_);
}

std::string Win32ClassFileCreator::FailureReason() const {
    return lastError_ == ERROR_SUCCESS ? std::string() : SystemMessage(lastError_);
}

}  // namespace quorvex::ui
