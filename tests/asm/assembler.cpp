/*
 * Assembles class files with JWasm in a temporary folder and reports the outcome. AssembleClasses
 * writes the given files beside a main.asm that includes the class files in order, runs the
 * assembler through the shell, and returns its success with the captured messages. The folder
 * lasts as long as the ScratchFolder object and is removed with it. FirstError shortens the
 * messages for a test's failure text.
 */
#include "assembler.hpp"

#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/test_text.hpp"

namespace quorvex::testing {
namespace {

namespace fs = std::filesystem;

// A folder of its own for every assembly: the tests run side by side.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp makes only the last folder of the path, so its parent must exist first.
        fs::create_directories(QUORVEX_ASSEMBLY_WORK);
        std::string pattern = std::string(QUORVEX_ASSEMBLY_WORK) + "/asm-XXXXXX";
        // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " QUORVEX_ASSEMBLY_WORK);
        path_ = pattern;
    }
    ~ScratchFolder() {
        // With an error code remove_all reports a failure without throwing, which would end the
        // program if it left a destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy's destructor would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }

    void Write(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps line breaks as given, and the temporary stream is closed at the end of
        // the statement, before the assembler reads the file.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    fs::path path_;
};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

}  // namespace

Assembly AssembleClasses(std::span<const SourceFile> classFiles, std::span<const SourceFile> otherFiles) {
    std::string program = ".386\n.model flat, stdcall\noption casemap:none\ninclude object_macros.inc\n";
    // The includes keep the caller's order, so a parent's file has to be given before its child's.
    for (const SourceFile& file : classFiles) program += "include " + file.name + "\n";
    program += "ExpectClasses " + std::to_string(classFiles.size()) + "\nend\n";

    const ScratchFolder folder;
    for (const auto& files : {classFiles, otherFiles})
        for (const SourceFile& file : files) folder.Write(file.name, file.bytes);
    folder.Write("main.asm", program);
    // -Zne: none of the syntax of its own that MASM would refuse.
    const std::string command = "cd " + Quoted(folder.Path()) + " && " + Quoted(QUORVEX_JWASM) +
                                " -q -coff -Zne -I " + Quoted(QUORVEX_OBJECT_MACROS) +
                                " -Fomain.obj main.asm >messages.txt 2>&1";
    const int status = std::system(command.c_str());
    // system() gives -1 when no child could be started, and a child ended by a signal has no exit
    // code; both count as not assembled. The messages are read before `folder` is destroyed.
    return {status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0,
            ReadBytes(folder.Path() / "messages.txt")};
}

std::string FirstError(const std::string& messages) {
    for (std::size_t start = 0; start < messages.size();) {
        // The last line may lack a line break; min() then turns npos into the end of the text.
        const std::size_t end = std::min(messages.find('\n', start), messages.size());
        const std::string line = messages.substr(start, end - start);
        if (line.find(": Error ") != std::string::npos) return line;
        start = end + 1;
    }
    return messages;
}

}  // namespace quorvex::testing
