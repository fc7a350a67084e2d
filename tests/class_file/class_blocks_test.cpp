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

// The reader's split finds the same procedures as the full one; it leaves
// the gaps between them unnamed unless two blocks could share a name, and
// then names and numbers every block as the full split does.
TEST(class_blocks_test, the_procedure_split_finds_what_the_full_split_finds) {
    struct Case {
        const char* code;
        bool gapsNamed;
    };
    const Case cases[] = {
        {"A PROC\nA ENDP\nB PROC\nB ENDP\n", false},
        {"A PROC\nA ENDP\nA PROC\nA ENDP\n", true},
        {"A PROC\nA ENDP\n a \t PROC\na ENDP\n", false},
        {"A B PROC\nA  B ENDP\nA\tB PROC\nA B ENDP\n", true},
        {".code PROC\n.code ENDP\n", true},
        {"<after A> PROC\n<after A> ENDP\nA PROC\nA ENDP\n", true},
        {"<end> PROC\n<end> ENDP\n", true},
    };
    for (const Case& c : cases) {
        const std::string file = "; CLASS METHOD PROTOS\n.code\n" + std::string(c.code) + "ENDIF\n";
        const LineList lines(file);
        const SplitSpans full = SplitBlockSpans(lines), procedures = SplitProcedureSpans(lines);
        ASSERT_FALSE(full.error) << c.code;
        ASSERT_FALSE(procedures.error) << c.code;
        ASSERT_EQ(procedures.blocks.size(), full.blocks.size()) << c.code;
        for (std::size_t b = 0; b < full.blocks.size(); ++b) {
            const BlockSpan &mine = procedures.blocks[b], &theirs = full.blocks[b];
            EXPECT_EQ(mine.first, theirs.first) << c.code;
            EXPECT_EQ(mine.size, theirs.size) << c.code;
            const bool gap = theirs.name.starts_with("<after ");
            EXPECT_EQ(mine.name, gap && !c.gapsNamed ? "" : theirs.name) << c.code << " block " << b;
        }
    }
}

}  // namespace
}  // namespace quorvex::class_file
