#include "files/class_folder.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <system_error>

#include "common/text.hpp"
#include "files/read_file.hpp"
#include "files/utf8_path.hpp"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

// The CLASS line stands near the top of a class file; this is far more than
// any header a user writes above it.
constexpr std::size_t kReadLimit = std::size_t{1} << 20;

bool IsClassFileName(const fs::path& path) {
    return EqualIgnoringAsciiCase(path.extension().string(), ".asm");
}

// Reads up to the CLASS line, looking at each line once it is whole; past
// the limit, what has been read is all there is.
std::optional<std::string> ClassNameInHead(const fs::path& path, std::string& pending) {
    pending.clear();  // a line begun in the pieces read so far
    std::optional<std::string> name;
    const auto take = [&](std::string_view piece) {
        const std::size_t whole = piece.rfind('\n') + 1;  // 0 without a line break
        if (whole == 0) {
            pending.append(piece);
            return true;
        }
        if (pending.empty()) {
            name = class_file::ClassNameOfClassFile(piece.substr(0, whole));
        } else {
            pending.append(piece.substr(0, whole));
            name = class_file::ClassNameOfClassFile(pending);
        }
        pending.assign(piece.substr(whole));
        return !name;
    };
    if (!ReadFileHead(path, kReadLimit, take)) return std::nullopt;
    if (!name) name = class_file::ClassNameOfClassFile(pending);
    return name;
}

bool IsKnown(const fs::path& path, const KnownFile* known) {
    if (!known || !EqualIgnoringAsciiCase(path.filename().string(), known->path.filename().string())) return false;
    std::error_code error;
    return fs::equivalent(path, known->path, error);
}

}  // namespace

std::vector<class_file::ClassFileInFolder> ClassFilesIn(const fs::path& folder, const KnownFile* known) {
    std::vector<class_file::ClassFileInFolder> found;
    std::string pending;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!IsClassFileName(entry->path()) || !entry->is_regular_file(error)) continue;
        std::optional<std::string> name = IsKnown(entry->path(), known)
                                              ? class_file::ClassNameOfClassFile(known->bytes.substr(0, kReadLimit))
                                              : ClassNameInHead(entry->path(), pending);
        if (name)
            found.push_back({Utf8FromPath(entry->path()), std::move(*name)});
    }
    return found;
}

}  // namespace quorvex::files
