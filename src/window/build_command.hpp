#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/trace.hpp"
#include "model/class_description.hpp"
#include "model/record_list.hpp"
#include "window/class_file_creator.hpp"
#include "window/window_texts.hpp"

// The window's BUILD: the class file written from the window's fields and lists into the save folder.
namespace quorvex {

// MAX_PATH: the bytes of the longest path a file can be created at, the
// terminator included, so a path fits with at most 259 characters.
inline constexpr std::size_t kMaxPathBytes = 260;

inline constexpr std::string_view kClassNameWarning = "  [ You Must Provide A Class Name Before Build ]";

// Asked by BUILD once the path is known, before anything is shown or
// created there.
class BuildGuard {
public:
    virtual ~BuildGuard() = default;
    // True: BUILD creates and writes the file as usual. False: the guard has
    // dealt with the build itself and said so on the status line.
    virtual bool MayWrite(const std::string& fullPath) = 0;
    // What the class inherits that its file writes, once MayWrite allowed
    // the build; null: nothing.
    virtual const InheritedCode* Inherited() const { return nullptr; }
    // What the status line says after "File Written!" and the path, such as
    // a note on checks that were skipped; empty: nothing.
    virtual std::string WrittenNote() const { return {}; }
    // Once BUILD has written the file whole and closed it: what the status
    // line adds after what BUILD says, such as what became of the classes
    // below; empty: nothing.
    virtual std::string AfterWrite() { return {}; }
};

// Why a class name cannot name a file, or nothing.
using ClassNameRule = std::optional<std::string> (*)(std::string_view name);

// What BUILD needs of the window and the file system.
struct BuildContext {
    FieldTexts& fields;
    StatusLine& status;
    TraceSink& trace;
    ClassFileCreator& files;
    const MethodList& methods;
    const VariableList& variables;
    ClassNameRule classNameRule = nullptr;  // null: every name is tried
    BuildGuard* guard = nullptr;
};

// Checks the class name and the method count, forms the path from the save
// folder and the class name, creates the file and writes the class into it.
// The status line then says what was written, or why nothing was: a name
// that is missing, still begins with its warning or cannot name a file, no
// methods, or "Write Failed!" and the reason.
void BuildCommand(BuildContext& context);

// Writes the class the window holds into `output`: the class and parent
// names as its fields give them through a 32-byte limit, the outcome shown
// on the status line as the writer tells it ("File Written!" only if every
// piece was written whole). Gives whether every piece was written whole.
bool WriteWindowClass(const FieldTexts& fields, const MethodList& methods, const VariableList& variables,
                      ClassFileOutput& output, StatusLine& status, const InheritedCode* inherited = nullptr);

// The folder without one trailing backslash, a backslash, the class name
// and ".asm".
std::string ClassFilePath(std::string_view folder, std::string_view className);

// Whether the path and its terminator fit MAX_PATH.
bool FitsMaxPath(std::string_view path) noexcept;

}  // namespace quorvex
