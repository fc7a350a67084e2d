/*
 * Checks the three-way merge of lines, first on small cases with known answers and then on random
 * edits. For the random part, two sides are derived from one base, and each keeps a record of what
 * it did to every base line. The property works out from the two records when a conflict is due
 * and which lines a merge must hold, so it needs no second merge to compare with.
 */
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "update/line_merge.hpp"

namespace quorvex::update {
namespace {

struct MergeCase {
    const char* name;
    Lines base, onDisk, generated;
    std::optional<Lines> merged;  // nothing: a conflict
};

TEST(line_merge_test, changes_merge_unless_they_meet) {
    // The five lines differ from each other, so each edit has one place where it can belong.
    const Lines base{"a", "b", "c", "d", "e"};
    const MergeCase cases[] = {
        {"both replace one line", base, {"a", "B1", "c", "d", "e"}, {"a", "B2", "c", "d", "e"}, std::nullopt},
        {"edited on disk, deleted in the generated file", base, {"a", "B1", "c", "d", "e"}, {"a", "c", "d", "e"}, std::nullopt},
        {"deleted on disk, edited in the generated file", base, {"a", "c", "d", "e"}, {"a", "B2", "c", "d", "e"}, std::nullopt},
        {"both insert at one place", base, {"a", "x", "b", "c", "d", "e"}, {"a", "y", "b", "c", "d", "e"},
         std::nullopt},
        {"the same edit on both sides", base, {"a", "B", "c", "d", "e"}, {"a", "B", "c", "d", "e"},
         Lines{"a", "B", "c", "d", "e"}},
        {"edits apart", base, {"A", "b", "c", "d", "e"}, {"a", "b", "c", "D", "e"}, Lines{"A", "b", "c", "D", "e"}},
        {"an insert on disk, a delete in the generated file apart", base, {"a", "x", "b", "c", "d", "e"}, {"a", "b", "c", "e"},
         Lines{"a", "x", "b", "c", "e"}},
        {"a side without changes", base, base, {"b", "c"}, Lines{"b", "c"}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LineMerge merge = MergeLines(c.base, c.onDisk, c.generated);
        // A conflict must be reported exactly when the row expects no merge; the lines are
        // compared only for rows that expect one.
        EXPECT_EQ(merge.conflict.has_value(), !c.merged.has_value());
        if (c.merged) {
            EXPECT_EQ(merge.lines, *c.merged);
        }
    }
}

// What a side did to each base line: kept it, deleted it or replaced it,
// and the lines it inserted before it.
struct SideEdit {
    // Inserted lines are found only here, as `fate` has one entry per base line. An entry of
    // `replacement` is empty unless the fate is 'r'.
    Lines lines;
    std::vector<char> fate;  // per base line: 'k', 'd' or 'r'
    std::vector<std::string> replacement;
};

// Every line of the base, and every line a side writes, is unique, so the
// diff of a side is its edit; a few replacements are the same on both sides.
SideEdit RandomEdit(const Lines& base, const std::string& side, std::size_t from, std::size_t to) {
    SideEdit edit{{}, std::vector<char>(base.size(), 'k'), std::vector<std::string>(base.size())};
    // Runs one step past the last base line, so that a line can be inserted at the end. That needs
    // `to` to be base.size() + 1: with 10 lines and to = 11, step 10 may insert, with to = 10 it
    // may not.
    for (std::size_t i = 0; i <= base.size(); ++i) {
        const bool mine = i >= from && i < to;
        // The plus sign keeps an inserted "d+3" distinct from a replacement "d3", which the
        // uniqueness of lines depends on.
        if (mine && *rc::gen::inRange(0, 16) == 0) edit.lines.push_back(side + "+" + std::to_string(i));
        if (i == base.size()) break;
        // Of 24 values, 1 deletes, 2 replaces with a text of this side, 3 replaces with a text
        // both sides share, and the rest keep the line. Outside the range nothing is drawn and the
        // line is kept.
        const int choice = mine ? *rc::gen::inRange(0, 24) : 0;
        if (choice == 1) {
            edit.fate[i] = 'd';
        } else if (choice == 2 || choice == 3) {
            edit.fate[i] = 'r';
            edit.replacement[i] = (choice == 2 ? side : std::string("same")) + std::to_string(i);
            edit.lines.push_back(edit.replacement[i]);
        } else {
            edit.lines.push_back(base[i]);
        }
    }
    return edit;
}

// Whether the side's lines that the merge kept stand in the merge in the side's order.
bool InOrderWithin(const Lines& merged, const Lines& side) {
    const std::set<std::string> present(merged.begin(), merged.end());
    auto next = merged.begin();
    // Lines the merge dropped are skipped. With merged a, x, b and side b, a, the search for a
    // starts at b, reaches the end and gives false.
    for (const std::string& line : side) {
        if (!present.contains(line)) continue;
        next = std::find(next, merged.end(), line);
        if (next == merged.end()) return false;
    }
    return true;
}

RC_GTEST_PROP(line_merge_test, a_merge_keeps_both_sides_changes_or_conflicts, ()) {
    Lines base;
    for (int i = *rc::gen::inRange(1, 30); i > 0; --i) base.push_back("base" + std::to_string(i));
    const bool apart = *rc::gen::arbitrary<bool>();
    const std::size_t half = base.size() / 2;
    const SideEdit onDisk = RandomEdit(base, "d", 0, apart ? half : base.size());
    // When apart, base lines half and half + 1 are left alone by both sides. With 10 lines, the
    // disk side edits 0 to 4 and the generated side 7 to 9, plus an insert at the end.
    const SideEdit generated = RandomEdit(base, "g", apart ? half + 2 : 0, base.size() + 1);
    const LineMerge merge = MergeLines(base, onDisk.lines, generated.lines);

    bool mustConflict = false;
    for (std::size_t i = 0; i < base.size(); ++i) {
        const char d = onDisk.fate[i], g = generated.fate[i];
        // These pairs cannot be reconciled. The reverse does not hold: two inserts at one place
        // conflict as well, so an unexpected conflict is an error only when the edits are apart.
        mustConflict |= (d == 'r' && g == 'd') || (d == 'd' && g == 'r') ||
                        (d == 'r' && g == 'r' && onDisk.replacement[i] != generated.replacement[i]);
    }
    if (mustConflict) RC_ASSERT(merge.conflict.has_value());
    if (apart && base.size() >= 4) RC_ASSERT(!merge.conflict.has_value());
    if (merge.conflict) return;
    const std::set<std::string> merged(merge.lines.begin(), merge.lines.end());
    // No line may appear twice, which would happen if a replacement made on both sides were taken
    // from each.
    RC_ASSERT(merged.size() == merge.lines.size());
    // A base line survives exactly when neither side deleted or replaced it.
    for (std::size_t i = 0; i < base.size(); ++i)
        RC_ASSERT(merged.contains(base[i]) == (onDisk.fate[i] == 'k' && generated.fate[i] == 'k'));
    for (const Lines* side : {&onDisk.lines, &generated.lines}) {
        // Whatever does not start with "base" was written by a side and must not be lost.
        for (const std::string& line : *side)
            if (!line.starts_with("base")) RC_ASSERT(merged.contains(line));
        RC_ASSERT(InOrderWithin(merge.lines, *side));
    }
}

}  // namespace
}  // namespace quorvex::update
