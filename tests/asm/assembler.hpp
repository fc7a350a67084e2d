#pragma once

#include <span>
#include <string>

namespace quorvex::testing {

// A file of the program, under the name the program includes it by.
struct SourceFile {
    std::string name;
    std::string bytes;
};

struct Assembly {
    bool assembled = false;
    std::string messages;  // what the assembler said
};

// Assembles the class files, in order, as one program on the stand-in
// object macros that must come out holding every class whole. The other
// files lie beside them, for the class files to include.
Assembly AssembleClasses(std::span<const SourceFile> classFiles, std::span<const SourceFile> otherFiles = {});

// The first line of the messages that reports an error, or all of them.
std::string FirstError(const std::string& messages);

}  // namespace quorvex::testing
