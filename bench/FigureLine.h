// One line per figure: a measurement as a ratio against a floor measured in the same run.
// These machines are noisy, so absolute times move from run to run; the ratio much less.
// A missed target is reported, never failed: no benchmark is a test. A benchmark that did not
// do its work gives no figure at all: its line says FAILED, and the program's exit code
// (ExitCode()) tells bench/run so.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

namespace bench {

struct Quantity {
    Quantity(double value = 0, bool bytes = false, std::string error = "")
        : value(value), bytes(bytes), error(std::move(error)) {}

    double value;  // seconds, or bytes for a memory figure
    bool bytes;
    std::string error;  // why there is no value; empty when there is one
};

inline std::string FormatQuantity(const Quantity& q) {
    char text[32];
    if (q.bytes)
        std::snprintf(text, sizeof text, "%.1f MiB", q.value / (1024.0 * 1024.0));
    else if (q.value < 1e-3)
        std::snprintf(text, sizeof text, "%.2f us", q.value * 1e6);
    else if (q.value < 1)
        std::snprintf(text, sizeof text, "%.2f ms", q.value * 1e3);
    else
        std::snprintf(text, sizeof text, "%.3f s", q.value);
    return text;
}

// How many figures of this program failed.
inline int& FailedFigures() {
    static int count = 0;
    return count;
}

// 0 when every figure was measured, 1 when one failed.
inline int ExitCode() {
    return FailedFigures() == 0 ? 0 : 1;
}

// "<label>: FAILED (<why>)", counted in FailedFigures().
inline void PrintFailure(const std::string& label, const std::string& why) {
    ++FailedFigures();
    std::printf("%s: FAILED (%s)\n", label.c_str(), why.c_str());
    std::fflush(stdout);
}

// "<label>: <measured> vs <floor label> <floor> = <ratio>x (target <= <target>x: met|MISSED)";
// a target of 0 means the figure has none. A side without a value (an error, or nothing
// measured) fails the figure.
inline void PrintFigure(const std::string& label, const Quantity& measured,
                        const std::string& floorLabel, const Quantity& floor, double target) {
    for (const Quantity* side : {&measured, &floor}) {
        if (!side->error.empty()) {
            PrintFailure(label, side->error);
            return;
        }
        if (!(side->value > 0)) {
            PrintFailure(label,
                         (side == &floor ? floorLabel : "the measurement") + " gave no value");
            return;
        }
    }
    const double ratio = measured.value / floor.value;
    std::string verdict;
    if (target > 0) {
        // One decimal as most targets have it (1.3x), two where the target has them (1.25x).
        char limit[24];
        std::snprintf(limit, sizeof limit, "%.2f", target);
        std::string shown = limit;
        if (shown.back() == '0')
            shown.pop_back();
        char text[64];
        std::snprintf(text, sizeof text, " (target <= %sx: %s)", shown.c_str(),
                      ratio <= target ? "met" : "MISSED");
        verdict = text;
    }
    std::printf("%s: %s vs %s %s = %.2fx%s\n", label.c_str(), FormatQuantity(measured).c_str(),
                floorLabel.c_str(), FormatQuantity(floor).c_str(), ratio, verdict.c_str());
    std::fflush(stdout);
}

}  // namespace bench
