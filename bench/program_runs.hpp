#pragma once

#include <string>
#include <vector>

namespace quorvex::bench {

// Exit status of the program with these arguments, its output discarded;
// -1 when it could not be started or did not exit.
int RunProgram(const std::vector<std::string>& arguments);

// The same for another program, by its path.
int RunProgramAt(const std::string& program, const std::vector<std::string>& arguments);

// A fresh folder under the system's temporary folder, removed with
// everything in it at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool Ok() const { return !path_.empty(); }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace quorvex::bench
