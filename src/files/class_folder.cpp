#include "files/class_folder.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "common/text.hpp"
#include "files/utf8_path.hpp"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

// The CLASS line stands near the top of a class file; this is far more than
// any header a user writes above it.
constexpr std::uintmax_t kReadLimit = 1 << 20;

bool IsClassFileName(const fs::path& path) {
    return EqualIgnoringAsciiCase(path.extension().string(), ".asm");
}

std::string Head(const fs::path& path, std::uintmax_t size) {
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kReadLimit)), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

bool IsKnown(const fs::path& path, const KnownFile* known) {
    if (!known || !EqualIgnoringAsciiCase(path.filename().string(), known->path.filename().string())) return false;
    std::error_code error;
    return fs::equivalent(path, known->path, error);
}

}  // namespace

std::vector<class_file::ClassFileInFolder> ClassFilesIn(const fs::path& folder, const KnownFile* known) {
    std::vector<class_file::ClassFileInFolder> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!IsClassFileName(entry->path()) || !entry->is_regular_file(error)) continue;
        const std::uintmax_t size = entry->file_size(error);
        if (error) continue;
        const std::optional<std::string> name =
            IsKnown(entry->path(), known)
                ? class_file::ClassNameOfClassFile(known->bytes.substr(0, static_cast<std::size_t>(kReadLimit)))
                : class_file::ClassNameOfClassFile(Head(entry->path(), size));
        if (name) found.push_back({Utf8FromPath(entry->path()), *name});
    }
    return found;
}

}  // namespace quorvex::files
