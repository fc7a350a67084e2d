#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "class_file/class_blocks.hpp"
#include "common/text.hpp"

namespace quorvex::class_file {
namespace {

// The procedures found in a file whose code holds `code`, each as its name
// and its number of lines, or the error's line and message.
std::vector<std::string> Procedures(const std::string& code) {
    const std::string file = "; CLASS METHOD PROTOS\n.code\n" + code + "ENDIF\n";
    const SplitSpans split = SplitBlockSpans(LineList(file));
    if (split.error) return {LineErrorText(*split.error)};
    std::vector<std::string> found;
    for (const BlockSpan& block : split.blocks)
        if (IsProcedureBlock(block.name)) found.push_back(block.name + "/" + std::to_string(block.size));
    return found;
}

TEST(class_blocks_test, procedures_run_from_their_proc_line_to_the_endp_of_the_same_name) {
    struct Case {
        const char* code;
        std::vector<std::string> procedures;
    };
    const Case cases[] = {
        {"Draw PROC uses edi\n   ret\nDraw ENDP\n", {"Draw/3"}},
        {"; what it does\nDraw proc\nDraw Endp\n", {"Draw/3"}},
        {"Draw\t  It PROC\n Draw \t It\r ENDP\n", {"Draw It/2"}},
        {"Draw PROC\nDraw ENDPX\nOther ENDP\nDraw ENDP;end\n", {"Draw/4"}},
        {"Draw PROC\n; Draw ENDP\nDraw;ENDP\nDraw ENDP\n", {"Draw/4"}},
        {"; Draw PROC\nPROC Draw\nDraw;x PROC\nDrawPROC\n", {}},
        {"Draw PROC\nOther ENDP\n", {"line 3: expected \"Draw ENDP\" after this PROC line"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Procedures(c.code), c.procedures) << c.code;
}

}  // namespace
}  // namespace quorvex::class_file
