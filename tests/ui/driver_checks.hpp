/*
 * Prints and tallies each expectation as it is made; ExpectText compares two texts, then goes
 * through Expect, which alone raises the counters that Failed and Summary read.
 */
#pragma once

// The driver's checks: one line per check, "ok" or "FAIL", and a count.

#include <cstdio>
#include <string>

namespace quorvex::driver {

class Checks {
public:
    bool Expect(bool ok, const std::string& what) {
        std::printf("%s - %s\n", ok ? "ok" : "FAIL", what.c_str());
        // Flushed at once, so that the lines so far survive if the driver crashes or hangs.
        std::fflush(stdout);
        ++(ok ? passed_ : failed_);
        return ok;
    }
    bool ExpectText(const std::string& actual, const std::string& expected, const std::string& what) {
        return Expect(actual == expected, what + " (\"" + Escaped(actual) + "\")");
    }
    int Failed() const { return failed_; }
    void Summary() const { std::printf("%d passed, %d failed\n", passed_, failed_); }

    // Keeps a text with line ends on the check's single line.
    static std::string Escaped(const std::string& text) {
        std::string out;
        for (const char c : text) {
            if (c == '\r') out += "\\r";
            else if (c == '\n') out += "\\n";
            else out += c;
        }
        return out;
    }

private:
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace quorvex::driver
