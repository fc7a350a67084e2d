#pragma once

#include <string>

namespace quorvex::cli {

// The JSON library allocates while it destroys a large value, inside a
// destructor that may not throw; running out of memory there ends the
// process through std::terminate. This turns that end into the same message
// and exit status as any other allocation failure, naming the input. Called
// again, it names another input.
void ReportOutOfMemoryAtTerminate(const std::string& inputName, int exitStatus);

}  // namespace quorvex::cli
