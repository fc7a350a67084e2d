#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tags/class_tags.hpp"
#include "tags/tags_file.hpp"

namespace quorvex::tags {

// A class file of the run, read.
struct TaggedFile {
    std::filesystem::path path;
    std::string shown;         // as messages name it
    std::string declarations;  // its text up to the end of its constructor
    ClassTags tags;
};

// A class whose ancestors were not all found, and why.
struct UnfollowedAncestors {
    std::size_t file = 0;  // in the files given
    std::string reason;
};

// How the tags file names a class file.
using FileNamer = std::function<std::string(const std::filesystem::path&)>;

// Gives each class a tag in its scope for every member that an ancestor
// declares and no nearer class does, leading to the ancestor's
// declaration. The ancestors are found as the other commands find them:
// the parent's class file in the class file's own folder, then in each of
// `includes`; a class file of the run stands in for reading it again.
std::vector<UnfollowedAncestors> AddInheritedTags(const std::vector<TaggedFile>& files,
                                                  std::span<const std::filesystem::path> includes,
                                                  const FileNamer& name, TagsFile& out);

}  // namespace quorvex::tags
