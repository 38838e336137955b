// One line per figure: a measurement as a ratio against a floor measured in the same run.
// These machines are noisy, so absolute times move from run to run; the ratio much less.
// A missed target is reported, never failed: no benchmark is a test.
#pragma once

#include <cstdio>
#include <string>

namespace bench {

struct Quantity {
    double value = 0;  // seconds, or bytes for a memory figure
    bool bytes = false;
};

inline std::string FormatQuantity(Quantity q) {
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

// "<label>: <measured> vs <floor label> <floor> = <ratio>x (target <= <target>x: met|MISSED)";
// a target of 0 means the figure has none.
inline void PrintFigure(const std::string& label, Quantity measured, const std::string& floorLabel,
                        Quantity floor, double target) {
    const double ratio = floor.value > 0 ? measured.value / floor.value : 0;
    std::string verdict;
    if (target > 0) {
        char text[48];
        std::snprintf(text, sizeof text, " (target <= %.1fx: %s)", target,
                      ratio <= target ? "met" : "MISSED");
        verdict = text;
    }
    std::printf("%s: %s vs %s %s = %.2fx%s\n", label.c_str(), FormatQuantity(measured).c_str(),
                floorLabel.c_str(), FormatQuantity(floor).c_str(), ratio, verdict.c_str());
    std::fflush(stdout);
}

}  // namespace bench
