/*
 * Tests a name in two stages: first its last character, then the part before its first dot, which
 * is matched against the device names whatever the case of its ASCII letters. Everything is
 * compared byte by byte, so the answer is the same on every system.
 */
#include "files/reserved_names.hpp"

#include <algorithm>
#include <array>

#include "common/cp1252.hpp"

namespace quorvex::files {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    // Only a to z are folded, so other bytes must match exactly and the locale plays no part.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return upper(x) == upper(y);
           });
}

// A port number: 0 to 9, or the superscripts 1, 2 and 3 (Windows-1252 B9, B2, B3).
bool IsPortNumber(char c) {
    return (c >= '0' && c <= '9') || c == '\xB9' || c == '\xB2' || c == '\xB3';
}

bool IsDeviceName(std::string_view name) {
    constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::any_of(kDevices.begin(), kDevices.end(), [&](std::string_view device) { return SameLetters(name, device); }))
        return true;
    // The size test comes first, so name[3] exists: "lpt1" matches, "COM" and "COM10" do not.
    return name.size() == 4 && (SameLetters(name.substr(0, 3), "COM") || SameLetters(name.substr(0, 3), "LPT")) &&
           IsPortNumber(name[3]);
}

// The part Windows compares with the device names: up to the first dot,
// without the spaces before it.
std::string_view DevicePart(std::string_view name) {
    // Without a dot, find gives npos and the whole name is kept. "con .txt" gives "con"; ".txt"
    // gives an empty part, which matches no device.
    std::string_view part = name.substr(0, name.find('.'));
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    return part;
}

}  // namespace

std::optional<std::string> ReservedNameProblem(std::string_view name) {
    if (!name.empty() && name.back() == '.') return "ends in a dot, which Windows drops from a file name";
    if (!name.empty() && name.back() == ' ') return "ends in a space, which Windows drops from a file name";
    const std::string_view device = DevicePart(name);
    if (IsDeviceName(device))
        return "\"" + Cp1252ToUtf8(std::string(device)) + "\" is a device on Windows and cannot name a file";
    return std::nullopt;
}

}  // namespace quorvex::files
