/*
 * Compares the classes of one run with each other and with the class files in the folder. Both
 * functions work only on their arguments and match names exactly, so names that differ in case
 * count as different.
 */
#include "checks/run_classes.hpp"

#include <unordered_set>

#include "common/cp1252.hpp"
#include "common/message_codes.hpp"

namespace quorvex::checks {

std::vector<class_file::ClassFileInFolder> NeighboursInRun(std::span<const ClassInRun> run,
                                               std::span<const class_file::ClassFileInFolder> folder) {
    std::unordered_set<std::string> described;
    for (const ClassInRun& member : run) described.insert(member.className);
    std::vector<class_file::ClassFileInFolder> neighbours;
    for (const class_file::ClassFileInFolder& file : folder)
        if (!described.contains(file.className)) neighbours.push_back(file);
    // Two descriptions of one class both stay in the list, though the set above holds their name
    // once.
    for (const ClassInRun& member : run) neighbours.push_back({member.input, member.className});
    return neighbours;
}

// `index` must be below `run.size()`, as nothing here checks it. With three descriptions of one
// class, each index gives two warnings.
std::vector<Problem> SameClassInRun(std::span<const ClassInRun> run, std::size_t index) {
    std::vector<Problem> warnings;
    const ClassInRun& member = run[index];
    const std::string name = "\"" + Cp1252ToUtf8(member.className) + "\"";
    for (std::size_t other = 0; other < run.size(); ++other) {
        if (other == index) continue;
        const ClassInRun& them = run[other];
        std::string message;
        // The name is tested first, so a pair that shares both name and file gets one warning.
        // Empty keys must not match, or all classes without a file yet would seem to share one.
        if (them.className == member.className)
            message = "the class " + name + " is described by " + them.input + " too";
        else if (!member.file.empty() && them.file == member.file)
            message = "the file of the class " + name + " is also the file of \"" + Cp1252ToUtf8(them.className) +
                      "\", described by " + them.input + " (both lead to " + member.file + ")";
        else
            continue;
        warnings.push_back(ProblemAbout(Subject::Top("class"),
                                        message + "; both are written to the same file, the later over the earlier",
                                        kSameClass));
    }
    return warnings;
}

}  // namespace quorvex::checks
