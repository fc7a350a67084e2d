#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tags/class_tags.hpp"

namespace quorvex::tags {

// The program named in the tags file's pseudo-tags.
struct Program {
    std::string_view name;
    std::string_view version;
};

// The tags of a run, in the tags file format that editors read: each tag a
// line of its name, its file, a search pattern for its line, and the
// extension fields kind, line and, for members, class (and, for a class with
// a parent, inherits).
class TagsFile {
public:
    // A tag for a declaration of `file`, as the tags file names it, in the
    // scope of the class `scope` unless that is empty. A name or a file that
    // holds a tab or a line break, which no tag line can hold, is left out.
    void Add(const Declaration& declaration, std::string_view file, std::string_view scope = {},
             std::string_view inherits = {});

    // The pseudo-tags and then the tags, every line sorted bytewise and each
    // once, as the pseudo-tag FILE_SORTED 1 promises readers that look tags
    // up by binary search.
    std::string Text(const Program& program) const;

private:
    std::vector<std::string> lines_;
};

// The tags of one class file at `file`, as the tags file names it: its
// class, its members in the class's scope, its procedures and TYPEDEFs.
void AddClassTags(const ClassTags& tags, std::string_view file, TagsFile& out);

// The search pattern that finds the line: "/^line$/" with each "\" and "/",
// and a "$" at the line's end, escaped.
std::string SearchPattern(std::string_view line);

// How the tags file at `tagsFile` names `file`: relative to the tags file's
// folder, as editors read it, with "/" between the names; an absolute path
// given stays absolute.
std::string FileNameInTags(const std::filesystem::path& file, const std::filesystem::path& tagsFile);

}  // namespace quorvex::tags
