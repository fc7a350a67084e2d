#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/class_description.hpp"

namespace quorvex::inheritance {

// A method with a slot of an ancestor's, an accessor among them.
struct AncestorMethod {
    std::string name;
    std::string proto;
    bool abstract = false;  // its slot holds the procedure that stops the program
};

// What one ancestor's class file declares. Texts are Windows-1252.
struct AncestorClass {
    std::string className;  // as its class file names it
    std::string parentName;
    std::string file;  // the path read, as the user should see it
    std::vector<AncestorMethod> methods;
    std::vector<std::string> variables;
    std::vector<AncestorMethod> overrides;  // its own, with the PROTO list of the slot
};

// The chain of a class's ancestors as their class files give it.
struct Ancestors {
    std::vector<AncestorClass> chain;  // the parent first, the root last
    // The class whose file was not found or not read, with why; empty when
    // the chain reached its root.
    std::string missing;
    std::string missingReason;
    std::vector<std::string> looked;  // the folders looked in, in order
    std::vector<std::string> filesRead;
    // At the parent: a loop of parents or a chain too deep, naming the files,
    // or a parent that is not a class name.
    std::optional<Problem> error;

    bool Complete() const { return missing.empty() && !error; }
};

// A class file that a run writes, as far as an ancestor's is read: a class
// of the run is an ancestor of the classes after it before any file is read.
struct ClassFileInRun {
    std::string file;          // the path it is written to, as the user should see it
    std::string declarations;  // its bytes up to the line that ends the constructor
};

// The class files of a run's classes by their class names (Windows-1252).
using ClassFilesInRun = std::unordered_map<std::string, ClassFileInRun>;

// The most ancestors a class may have.
inline constexpr std::size_t kMostAncestors = 64;

// Reads the class file of the parent, "<parent>.asm", from `run` when it
// has the class, else from the first of the folders that has it, then the
// parent's parent the same way, up to the root. Only the declarations are
// read. `className` is the class itself, so that
// a loop through it is found. A parent is a class name, never a path: one
// that could not name a class file is refused before it is looked for.
Ancestors FindAncestors(std::string_view className, std::string_view parentName,
                        std::span<const std::filesystem::path> folders, const ClassFilesInRun* run = nullptr);

// The declarations of the class file at `path`, read as an ancestor's are:
// up to the end of its constructor. None where it cannot be read as one.
std::optional<ClassDescription> ReadDeclarationsFile(const std::string& path);

// Where the chain stopped, for a message: "Shape.asm was not found in ., inc".
std::string WhereNotFound(const Ancestors& ancestors);

}  // namespace quorvex::inheritance
