/*
 * Adds tags for inherited members, so that a lookup in a class's scope also reaches what its
 * ancestors declare. For a class with a parent, the ancestor chain is found first, then walked
 * while a set of names already seen keeps a nearer declaration from being joined by a farther one.
 * Class files of the run are used as already read, and others are read once and kept. What stops a
 * chain from being followed is returned as a reason beside the class's index.
 */
#include "tags/inherited_tags.hpp"

#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "files/class_file_name.hpp"
#include "files/read_file.hpp"
#include "files/utf8_path.hpp"
#include "inheritance/ancestors.hpp"

namespace quorvex::tags {
namespace {

namespace fs = std::filesystem;

// The class files of the run by folder: those that a lookup from that
// folder finds first, as they stand in its listing under their class's name.
std::map<fs::path, inheritance::ClassFilesInRun> RunsByFolder(const std::vector<TaggedFile>& files) {
    std::map<fs::path, inheritance::ClassFilesInRun> runs;
    for (const TaggedFile& file : files) {
        const std::string& className = file.tags.classLine.name;
        // A lookup goes by the file name made from the class name, so a file named otherwise must
        // not stand in for it.
        if (file.path.filename() != files::PathFromUtf8(files::Utf8ClassFileName(className))) continue;
        // With two files for one class in a folder, try_emplace keeps the first.
        runs[file.path.parent_path()].try_emplace(className, inheritance::ClassFileInRun{file.shown, file.declarations});
    }
    return runs;
}

// The ancestors' class files by the path they were read from: those of the
// run, and those read for the first class that needs them.
class AncestorTags {
public:
    // Holds pointers into the given files, which must stay in place and unchanged while this
    // object is used.
    explicit AncestorTags(const std::vector<TaggedFile>& files) {
        for (const TaggedFile& file : files) byShown_.try_emplace(file.shown, &file.tags);
    }

    const ClassTags* Of(const std::string& shown) {
        if (const auto known = byShown_.find(shown); known != byShown_.end()) return known->second;
        // The pointer handed out leads into this map's element, which stays put when an
        // unordered_map grows.
        std::optional<ClassTags>& read = read_[shown];
        const files::ReadResult file = files::ReadRegularFile(shown, "a class file");
        if (!file.failure) read = ReadClassTags(file.bytes).tags;
        const ClassTags* tags = read ? &*read : nullptr;
        // A failed read is kept too, as null, so classes that share the ancestor don't try the
        // file again.
        byShown_.emplace(shown, tags);
        return tags;
    }

private:
    std::unordered_map<std::string, const ClassTags*> byShown_;
    std::unordered_map<std::string, std::optional<ClassTags>> read_;
};

std::optional<std::string> WhyIncomplete(const inheritance::Ancestors& ancestors) {
    if (ancestors.error) return ancestors.error->message;
    if (!ancestors.missing.empty()) return inheritance::WhereNotFound(ancestors);
    return std::nullopt;
}

}  // namespace

std::vector<UnfollowedAncestors> AddInheritedTags(const std::vector<TaggedFile>& files,
                                                  std::span<const fs::path> includes, const FileNamer& name,
                                                  TagsFile& out) {
    const std::map<fs::path, inheritance::ClassFilesInRun> runs = RunsByFolder(files);
    AncestorTags ancestorTags(files);
    std::vector<UnfollowedAncestors> unfollowed;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const TaggedFile& file = files[f];
        const ClassTags& tags = file.tags;
        if (tags.parentName.empty()) continue;
        std::vector<fs::path> folders{file.path.parent_path()};
        folders.insert(folders.end(), includes.begin(), includes.end());
        const auto run = runs.find(file.path.parent_path());
        const inheritance::Ancestors ancestors = inheritance::FindAncestors(
            tags.classLine.name, tags.parentName, folders, run == runs.end() ? nullptr : &run->second);
        // The views point into the tags of the run's files and of ancestorTags, both of which
        // outlive this set.
        std::unordered_set<std::string_view> declared;
        for (const Declaration& member : tags.members) declared.insert(member.name);
        for (const inheritance::AncestorClass& ancestor : ancestors.chain) {
            const ClassTags* inherited = ancestorTags.Of(ancestor.file);
            if (!inherited) {
                // Going on past an unread class could give tags for members that it declares
                // itself, so the walk ends here.
                unfollowed.push_back({f, ancestor.file + " could not be read as a class file"});
                break;
            }
            const std::string ancestorFile = name(files::PathFromUtf8(ancestor.file));
            // The tag pairs the ancestor's file and line with the inheriting class's scope. If
            // parent and grandparent both declare Draw, the parent's insert succeeds and the
            // grandparent's fails, leaving one tag.
            for (const Declaration& member : inherited->members)
                if (declared.insert(member.name).second) out.Add(member, ancestorFile, tags.classLine.name);
        }
        // Reached after an early end of the walk as well, so one class can have two entries.
        if (const std::optional<std::string> why = WhyIncomplete(ancestors)) unfollowed.push_back({f, *why});
    }
    return unfollowed;
}

}  // namespace quorvex::tags
