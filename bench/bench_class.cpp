/*
 * Makes one large, repeatable class in memory together with the class file text the writer
 * produces from it, for benchmarks to share. Variables go in first, in a seeded shuffled order,
 * and each adds the accessors its number calls for to the method list. Plain methods then fill
 * that list to its full size, and the writer sends both lists to an output that keeps the bytes.
 * Contents depend on an item's number and order on fixed seeds, so runs are comparable.
 */
#include "bench_class.hpp"

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>

#include "common/text.hpp"
#include "common/trace.hpp"
#include "model/accessors.hpp"
#include "writer/class_writer.hpp"

namespace quorvex::bench {
namespace {

// Picked by method number modulo 5: method 7 gets entry 2, ", :WORD, :BYTE".
constexpr std::array<std::string_view, 5> kProtoLists = {
    "",
    ", :DWORD",
    ", :WORD, :BYTE",
    ", :DWORD, :DWORD, :DWORD",
    ", :DWORD, :WORD, :BYTE, :DWORD, :WORD, :BYTE, :DWORD",
};

constexpr std::array<std::string_view, 3> kDescriptions = {
    "",
    "Moves the point",
    "Recomputes the bounding box of every child shape and stores it in the cached extent",
};

constexpr std::array<std::string_view, 4> kInitialValues = {"0", "?", "0FFFFFFFFh", "12345"};

// Three types against an accessor pattern of ten: the lengths share no factor, so any 30
// consecutive variable numbers pair each type with each place in the pattern.
constexpr std::array<TypeCode, 3> kTypes = {TypeCode::Dword, TypeCode::Word, TypeCode::Byte};

// Per ten variables: two with both accessors, two with a getter, one with a
// setter and five with none, so 7,000 accessors come from 10,000 variables
// and 3,000 plain methods make up the 10,000.
constexpr std::array<std::uint32_t, 10> kAccessorPattern = {
    kMakeGetter | kMakeSetter, kMakeGetter | kMakeSetter, kMakeGetter, kMakeGetter, kMakeSetter, 0, 0, 0, 0, 0,
};
constexpr std::size_t kAccessorsPerTen = 7;
// The division comes first, so this is right only while kBenchVariables is a multiple of ten;
// otherwise the count check in MakeBenchClass throws.
constexpr std::size_t kPlainMethods = kBenchMethods - kBenchVariables / 10 * kAccessorsPerTen;

// Keeps the bytes and where each piece ends.
class PieceOutput final : public ClassFileOutput {
public:
    // Takes each piece whole and reports its full size. Ends are running totals: pieces of 3 and 5
    // bytes leave 3 and 8.
    std::size_t Write(std::string_view piece) noexcept override {
        bytes.append(piece);
        ends.push_back(bytes.size());
        return piece.size();
    }
    std::string bytes;
    std::vector<std::size_t> ends;
};

std::string Numbered(std::string_view stem, std::size_t number) {
    // Zero padding gives names of equal length, as in Field00042. The buffer holds seven digits
    // and the terminator, and snprintf cuts off anything longer.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05zu", number);
    return std::string(stem) + digits;
}

std::unique_ptr<MethodRecord> PlainMethod(std::size_t number) {
    auto record = std::make_unique<MethodRecord>();
    // Mixed case, so the list's case-blind order is exercised.
    CopyToField(record->name, Numbered(number % 2 ? "Method" : "method", number));
    CopyToField(record->protoList, kProtoLists[number % kProtoLists.size()]);
    CopyToField(record->description, kDescriptions[number % kDescriptions.size()]);
    record->kind = MethodKind::Plain;
    record->type = TypeCode::Dword;
    return record;
}

std::unique_ptr<VariableRecord> Variable(std::size_t number, TypeCode type) {
    auto record = std::make_unique<VariableRecord>();
    CopyToField(record->name, Numbered("Field", number));
    CopyToField(record->directive, DirectiveText(type));
    record->type = type;
    CopyToField(record->initialValue, kInitialValues[number % kInitialValues.size()]);
    return record;
}

BenchClass* MakeBenchClass() {
    auto* made = new BenchClass;
    NullTrace trace;
    for (const std::size_t number : ShuffledOrder(kBenchVariables, 1)) {
        const TypeCode type = kTypes[number % kTypes.size()];
        auto record = Variable(number, type);
        // Taken before the move below empties the pointer. The record keeps its heap address, so
        // the reference is good for as long as the list holds the record.
        const VariableRecord& added = *record;
        AddRecord(made->variables, std::move(record));
        DeriveAccessors(added, AccessorChoice{kAccessorPattern[number % kAccessorPattern.size()], type},
                        made->methods, trace);
    }
    for (const std::size_t number : ShuffledOrder(kPlainMethods, 2))
        AddRecord(made->methods, PlainMethod(number));
    // The calls above have no result looked at here, so a record that was not added shows up only
    // as a wrong count.
    if (made->methods.Count() != kBenchMethods || made->variables.Count() != kBenchVariables)
        throw std::logic_error("benchmark class has the wrong size");

    const ClassSource source{made->className, {}, made->methods, made->variables};
    PieceOutput output;
    if (!WriteClassFile(source, output)) throw std::logic_error("writing the benchmark class failed");
    made->bytes = std::move(output.bytes);
    made->pieceEnds = std::move(output.ends);
    return made;
}

}  // namespace

const BenchClass& TheBenchClass() {
    // Built by the first caller and never deleted, so the reference stays good even while other
    // statics are destroyed. If building throws, the next call tries again.
    static const BenchClass* const made = MakeBenchClass();
    return *made;
}

std::vector<std::size_t> ShuffledOrder(std::size_t count, std::uint32_t seed) {
    std::vector<std::size_t> order(count);
    for (std::size_t index = 0; index < count; ++index) order[index] = index;
    // Fisher-Yates on mt19937's output, which the standard fixes exactly
    // (std::shuffle and the distributions are left to the library).
    std::mt19937 random(seed);
    // The draw lies in 0 .. index - 1, so an item may stay where it is. Counts of 0 and 1 skip the
    // loop, which also keeps the modulus above zero.
    for (std::size_t index = count; index > 1; --index)
        std::swap(order[index - 1], order[random() % index]);
    return order;
}

}  // namespace quorvex::bench
