#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class_file/line_text.hpp"

namespace quorvex::class_file {

// A named run of a class file's lines. The names: "<header>" (the guard and
// the header comment blocks), "<declarations>" (from the method prototypes
// to ".code"), each procedure by its PROC name (from the comment lines above
// it to its ENDP line; runs of blanks in it made one), "<after NAME>" for the lines between procedure NAME
// (or ".code") and the next one, and "<end>" (from the closing ENDIF on).
// A name that occurs again gets "#2", "#3", ... appended.
struct Block {
    std::string name;
    std::size_t first = 0;  // index of the block's first line in the file
    std::vector<std::string> lines;
};

struct LineError {
    std::size_t line = 0;  // counted from 1; 0 when no line is to blame, as in an empty file
    std::string message;
};

// How the readers end the message of a file that this tool did not write.
inline constexpr std::string_view kNotOurClassFile = "not a class file of quorvex";

// "line 24: expected ...", or the message alone when no line is to blame.
std::string LineErrorText(const LineError& error);

struct SplitFile {
    std::vector<Block> blocks;  // empty when `error` is set
    std::optional<LineError> error;
};

SplitFile SplitBlocks(const std::vector<std::string>& lines);

// A block's name and place, for readers that need no copy of its lines.
struct BlockSpan {
    std::string name;
    std::size_t first = 0;
    std::size_t size = 0;
};

struct SplitSpans {
    std::vector<BlockSpan> blocks;  // empty when `error` is set
    std::optional<LineError> error;
};

SplitSpans SplitBlockSpans(const std::vector<std::string_view>& lines);
SplitSpans SplitBlockSpans(const LineIndex& lines);
SplitSpans SplitBlockSpans(const LineList& lines);

// The same blocks for a reader that looks only at procedures: the blocks
// between them ("<after NAME>") are left unnamed, unless some names repeat.
SplitSpans SplitProcedureSpans(const LineList& lines);

// Whether the line is the "; --===...===--" line that frames every banner.
bool IsSeparatorLine(std::string_view line);

// Whether the block is a procedure rather than text around procedures.
bool IsProcedureBlock(const std::string& name);

}  // namespace quorvex::class_file
