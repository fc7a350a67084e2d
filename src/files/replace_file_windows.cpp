// The atomic replace on Windows: a temporary file in the target's folder,
// flushed to the disk, then moved over the target in one step.
#include <algorithm>
#include <cstdio>
#include <random>

#include <windows.h>

#include "files/replace_file.hpp"
#include "files/replace_target.hpp"
#include "files/system_error_text.hpp"
#include "files/unchanged_file.hpp"
#include "files/utf8_path.hpp"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

// The system's own text for an error, in UTF-8, without its closing full
// stop and line break.
std::string SystemMessage(DWORD error) {
    std::wstring wide = SystemErrorText(error);
    if (wide.empty()) wide = L"error " + std::to_wstring(error);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' || wide.back() == L'.'))
        wide.pop_back();
    return Utf8FromPath(fs::path(wide));
}

std::string Reason(std::string_view what, const fs::path& path, DWORD error) {
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return std::string(what) + " " + Utf8FromPath(path) + ": the file is open in another program";
    return std::string(what) + " " + Utf8FromPath(path) + ": " + SystemMessage(error);
}

// Moving over a file that another program holds open is refused as "access
// denied", as is moving over a read-only one; asking for the right to delete
// the target tells the two apart.
DWORD WhyNotReplaced(const fs::path& target, DWORD error) {
    if (error != ERROR_ACCESS_DENIED) return error;
    const HANDLE probe = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return error;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : error;
}

std::wstring TemporaryName(std::random_device& random) {
    wchar_t name[32];
    std::swprintf(name, sizeof name / sizeof name[0], L".quorvex-%08x.tmp", static_cast<unsigned>(random()));
    return name;
}

// A temporary file that is removed unless it was moved into place.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
        if (!path_.empty()) DeleteFileW(path_.c_str());
    }

    // CREATE_NEW refuses a file that exists, so two runs never share one. A
    // failure names `shown`, the file being replaced.
    std::optional<std::string> Create(const fs::path& folder, const fs::path& shown) {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path path = folder / TemporaryName(random);
            file_ = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file_ != INVALID_HANDLE_VALUE) {
                path_ = path;
                return std::nullopt;
            }
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                return Reason("cannot write", shown, error);
        }
        return Reason("cannot write", shown, ERROR_FILE_EXISTS);
    }

    // Writes the content, flushes it to the disk and closes the file; a
    // failure names `shown`, the file being replaced.
    std::optional<std::string> Write(const FileContent& content, const fs::path& shown) {
        DWORD error = ERROR_SUCCESS;
        content([&](std::string_view piece) {
            if (error == ERROR_SUCCESS) error = WriteAll(piece);
            return error == ERROR_SUCCESS;
        });
        if (error == ERROR_SUCCESS && !FlushFileBuffers(file_)) error = GetLastError();
        if (error != ERROR_SUCCESS) return Reason("cannot write", shown, error);
        const bool closed = CloseHandle(file_) != 0;
        file_ = INVALID_HANDLE_VALUE;
        if (!closed) return Reason("cannot write", shown, GetLastError());
        return std::nullopt;
    }

    // Without `replace`, a file that is in the target's place meanwhile stays.
    std::optional<std::string> MoveTo(const fs::path& target, bool replace, const std::string& madeMeanwhile) {
        const DWORD flags = (replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH;
        if (!MoveFileExW(path_.c_str(), target.c_str(), flags)) {
            const DWORD error = GetLastError();
            if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) return madeMeanwhile;
            return Reason("cannot replace", target, WhyNotReplaced(target, error));
        }
        path_.clear();
        return std::nullopt;
    }

private:
    // Gives ERROR_SUCCESS, or the error that stopped the write.
    DWORD WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
            if (!WriteFile(file_, bytes.data(), chunk, &written, nullptr)) return GetLastError();
            if (written == 0) return ERROR_WRITE_FAULT;
            bytes.remove_prefix(written);
        }
        return ERROR_SUCCESS;
    }

    fs::path path_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

// Held while the target is compared with what was read: until it is let
// go, just before the move, no other program can open the target for
// writing or move another file over it.
class HeldForCheck {
public:
    explicit HeldForCheck(const fs::path& target)
        : handle_(CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)),
          error_(handle_ == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS) {}
    HeldForCheck(const HeldForCheck&) = delete;
    HeldForCheck& operator=(const HeldForCheck&) = delete;
    ~HeldForCheck() { LetGo(); }

    bool OpenElsewhere() const { return error_ == ERROR_SHARING_VIOLATION || error_ == ERROR_LOCK_VIOLATION; }
    void LetGo() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
    DWORD error_;
};

// Replaces a file read only while it is still the one read.
std::optional<std::string> MoveOverUnchanged(TemporaryFile& temporary, const fs::path& file,
                                             const ReplaceGuard& guard) {
    HeldForCheck held(file);
    if (held.OpenElsewhere()) return Reason("cannot replace", file, ERROR_SHARING_VIOLATION);
    if (auto reason = NotAsRead(guard, file)) return reason;
    held.LetGo();
    return temporary.MoveTo(file, true, {});
}

}  // namespace

std::optional<std::string> ReplaceWholeFile(const fs::path& target, const FileContent& content,
                                       const ReplaceCondition& condition) {
    const ReplaceTarget resolved = ResolveReplaceTarget(target);
    if (resolved.refused) return resolved.refused;
    const fs::path& file = resolved.file;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    TemporaryFile temporary;
    if (auto failure = temporary.Create(folder, file)) return failure;
    if (auto failure = temporary.Write(content, file)) return failure;
    // A file found missing is made in one step; a file read is checked, then
    // replaced.
    if (condition && !condition->read->stamp) return temporary.MoveTo(file, false, MadeMeanwhile(*condition));
    if (condition) return MoveOverUnchanged(temporary, file, *condition);
    return temporary.MoveTo(file, true, {});
}

}  // namespace quorvex::files
