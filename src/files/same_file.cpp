/*
 * Takes each path's canonical form as its key, which settles symbolic links, then gives a file
 * with several hard links the key of an earlier equivalent one.
 */
#include "files/same_file.hpp"

#include <system_error>

#include "files/utf8_path.hpp"

namespace quorvex::files {

std::vector<std::string> SameFileKeys(std::span<const std::filesystem::path> paths) {
    std::vector<std::string> keys(paths.size());
    std::vector<std::size_t> hardLinked;  // few: compared with each other file by file
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::error_code error;
        const std::filesystem::path file = std::filesystem::canonical(paths[i], error);
        if (error) continue;
        keys[i] = Utf8FromPath(file);
        // A failed count comes back as the largest value, not a small one, so the error is tested
        // too; the canonical key then stands.
        if (std::filesystem::hard_link_count(file, error) < 2 || error) continue;
        for (const std::size_t earlier : hardLinked)
            if (std::filesystem::equivalent(paths[earlier], file, error)) {
                keys[i] = keys[earlier];
                break;
            }
        hardLinked.push_back(i);
    }
    return keys;
}

}  // namespace quorvex::files
