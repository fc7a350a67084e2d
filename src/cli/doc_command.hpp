#pragma once

namespace quorvex::cli {

// "quorvex doc FILE.asm... -o DIR", with the arguments after "quorvex".
int RunDoc(int argc, char** argv);

}  // namespace quorvex::cli
