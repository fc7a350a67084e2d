#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quorvex::cli {

struct TagsOptions {
    std::vector<std::string> paths;     // class files, and folders of them
    std::string output = "tags";
    std::vector<std::string> includes;  // -I: where ancestors are looked for after each file's own folder
};

// "quorvex tags PATH... [-o FILE] [-I DIR]...": adds the subcommand, which
// fills `options`.
CLI::App* AddTagsCommand(CLI::App& app, TagsOptions& options);

// Writes the tags file of the class files; gives the exit status.
int RunTags(const TagsOptions& options);

}  // namespace quorvex::cli
