#pragma once

namespace quorvex::cli {

// "quorvex import FILE.asm [-o OUT.json]", with the arguments after "quorvex".
int RunImport(int argc, char** argv);

}  // namespace quorvex::cli
