// Every relative link in the project's Markdown files leads to a file that
// exists, and a link with "#id" to a heading of that id in its page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorvex::testing {
namespace {

namespace fs = std::filesystem;

// A file that is empty or can't be opened gives an empty string, hence no headings and no links.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsFence(const std::string& line) {
    const std::size_t start = line.find_first_not_of(' ');
    // compare takes at most three characters from "start", so a shorter line is simply unequal. A
    // language after the fence, as in "```sh", doesn't matter.
    return start != std::string::npos && (line.compare(start, 3, "```") == 0 || line.compare(start, 3, "~~~") == 0);
}

// The lines of a text, those of fenced code blocks left empty.
std::vector<std::string> ProseLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool fenced = false;
    for (std::string line; std::getline(in, line);) {
        if (IsFence(line)) {
            // The fence line is left empty as well. A line is added for each one read, so that an
            // index plus one stays the line number in the file.
            fenced = !fenced;
            lines.emplace_back();
        } else {
            lines.push_back(fenced ? std::string() : line);
        }
    }
    return lines;
}

// A heading's id as the Markdown renderers make it: lower case, blanks as
// hyphens, punctuation other than hyphens and underscores (and the
// backticks of inline code) dropped.
std::string HeadingId(const std::string& heading) {
    // "Exit status, `--check` and more" becomes "exit-status---check-and-more": the comma and
    // backticks go, and the blank before "--check" makes the third hyphen.
    std::string id;
    for (const char c : heading) {
        // isalnum and tolower are undefined for negative values, which a plain char may have for
        // bytes from 0x80 on. Those bytes, parts of UTF-8 letters, are kept.
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') id += '-';
        else if (std::isalnum(byte) || c == '-' || c == '_' || byte >= 0x80) id += static_cast<char>(std::tolower(byte));
    }
    return id;
}

std::set<std::string> HeadingIds(const fs::path& file) {
    // The text is matched as short as possible, so that blanks at the end of the line fall outside
    // it and don't become hyphens.
    static const std::regex heading("^#{1,6} +(.*?) *$");
    std::set<std::string> ids;
    std::smatch match;
    for (const std::string& line : ProseLines(ReadText(file)))
        if (std::regex_match(line, match, heading)) ids.insert(HeadingId(match[1]));
    return ids;
}

// What is wrong with each relative link of one Markdown file, one line each.
std::vector<std::string> BrokenLinks(const fs::path& file) {
    // Only the "](" is looked for, not the opening bracket, so pictures are checked like links. A
    // title in quotes may follow the target.
    static const std::regex link(R"(\]\(([^()\s]+)(?:\s+"[^"]*")?\))");
    static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    // Double backticks are tried first; otherwise the two that open such a span would be taken for
    // an empty one and its content left in the prose.
    static const std::regex code("``[^`]*``|`[^`]*`");
    std::vector<std::string> broken;
    const std::vector<std::string> lines = ProseLines(ReadText(file));
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // Code goes before links are looked for, as a link shown in backticks is only an example.
        // The iterator below points into this string, which therefore needs a name and must
        // outlive it.
        const std::string prose = std::regex_replace(lines[n], code, "");
        for (std::sregex_iterator it(prose.begin(), prose.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1];
            if (std::regex_search(target, scheme)) continue;
            // In "docs/guide.md#exit-status" the hash is at 13: the path is the 13 characters
            // before it and the id begins at 14. Without a hash, npos makes the whole target the
            // path.
            const std::size_t hash = target.find('#');
            const std::string path = target.substr(0, hash);
            // A target is relative to the folder of the page it stands in, not to the project's
            // root; "#id" alone means the page itself.
            const fs::path resolved = path.empty() ? file : file.parent_path() / path;
            const std::string where = file.string() + ":" + std::to_string(n + 1) + ": " + target;
            if (!fs::exists(resolved)) {
                broken.push_back(where + ": no such file");
            } else if (hash != std::string::npos && resolved.extension() == ".md" &&
                       !HeadingIds(resolved).contains(target.substr(hash + 1))) {
                broken.push_back(where + ": no heading of that id");
            }
        }
    }
    return broken;
}

// The Markdown files of the checkout, outside build folders and .git.
std::vector<fs::path> MarkdownFiles(const fs::path& root) {
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with("build") || name.starts_with("."))) {
            // Has to come before the iterator moves on, which is when it would enter the folder.
            it.disable_recursion_pending();
        } else if (it->is_regular_file() && it->path().extension() == ".md") {
            files.push_back(it->path());
        }
    }
    // The walk has no fixed order; sorting makes the failures come out alike on each run.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(markdown_links_test, every_relative_link_of_the_project_resolves) {
    const std::vector<fs::path> files = MarkdownFiles(QUORVEX_SOURCE_DIR);
    // Two files known to exist show that the walk found the project; with an empty list the test
    // would pass without checking anything.
    const auto has = [&](const char* name) {
        return std::find(files.begin(), files.end(), fs::path(QUORVEX_SOURCE_DIR) / name) != files.end();
    };
    ASSERT_TRUE(has("README.md"));
    ASSERT_TRUE(has("docs/command-line.md"));
    for (const fs::path& file : files)
        for (const std::string& broken : BrokenLinks(file)) ADD_FAILURE() << broken;
}

TEST(markdown_links_test, a_link_to_a_missing_file_or_heading_is_broken) {
    const fs::path folder = fs::path(::testing::TempDir()) / "markdown_links_test";
    fs::remove_all(folder);
    fs::create_directories(folder / "docs");
    // The guide has two real headings and one line in a fence that only looks like one, for the
    // case "#not-a-heading".
    std::ofstream(folder / "docs" / "guide.md") << "# The guide\n\n## Exit status, `--check` and more\n\n```sh\n# not a heading\n```\n";
    struct Case {
        const char* link;
        bool broken;
    } const cases[] = {
        {"[guide](docs/guide.md)", false},
        {"[status](docs/guide.md#exit-status---check-and-more)", false},
        {"[top](#a-page)", false},
        {"[web](https://example.org/missing.md)", false},
        {"`[code](docs/missing.md)`", false},
        {"[missing](docs/missing.md)", true},
        {"![picture](docs/images/missing.png)", true},
        {"[no id](docs/guide.md#exit-status)", true},
        {"[fenced heading](docs/guide.md#not-a-heading)", true},
        {"[own page](#no-such-heading)", true},
    };
    for (const Case& c : cases) {
        // The page is written anew for each case, with one link and the heading that "#a-page"
        // leads to, so a broken link gives exactly one line.
        std::ofstream(folder / "page.md") << "# A page\n\nSee " << c.link << ".\n";
        EXPECT_EQ(BrokenLinks(folder / "page.md").size(), c.broken ? 1u : 0u) << c.link;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace quorvex::testing
