/*
 * Looks words up without regard to ASCII case in an index built from the reserved word table on
 * the first call and shared by later ones. The index holds views of the table's texts, which must
 * therefore stay in place.
 */
#include "checks/reserved_words.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "reserved_words_table.hpp"

namespace quorvex::checks {
namespace {

// Room for the longest word of the list, which the index checks.
constexpr std::size_t kLongestReservedWord = 32;

struct WordIndex {
    std::unordered_map<std::string_view, std::string_view> kinds;
    std::size_t longest = 0;
};

const WordIndex& Index() {
    // A static local is built once even when threads race for it; if the building throws, the next
    // call tries again.
    static const WordIndex index = [] {
        WordIndex made;
        for (const ReservedWord& reserved : kReservedWords) {
            made.kinds.emplace(reserved.word, reserved.kind);
            made.longest = std::max(made.longest, reserved.word.size());
        }
        if (made.longest > kLongestReservedWord) throw std::logic_error("a reserved word is too long");
        return made;
    }();
    return index;
}

}  // namespace

std::optional<std::string_view> ReservedWordKind(std::string_view word) {
    const WordIndex& index = Index();
    char lower[kLongestReservedWord];
    // This has to come before the copy: together with the check in Index it keeps the loop inside
    // `lower`.
    if (word.empty() || word.size() > index.longest) return std::nullopt;
    for (std::size_t i = 0; i < word.size(); ++i)
        lower[i] = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    const auto found = index.kinds.find(std::string_view(lower, word.size()));
    if (found == index.kinds.end()) return std::nullopt;
    return found->second;
}

}  // namespace quorvex::checks
