// A Google Benchmark reporter that keeps the median real time per iteration of each benchmark,
// for the ratio lines, instead of printing its table; and the error of each benchmark that
// stopped with one, which fails its figures.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "FigureLine.h"

namespace bench {

class MedianReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", name.c_str(), run.error_message.c_str());
                errors_.emplace(name, run.error_message);
                continue;
            }
            // With repetitions only the median aggregate counts; a single run stands for itself.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) {
                seconds_[name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    // Seconds per iteration of the named benchmark; an error when one of its runs failed or
    // it did not run.
    Quantity Seconds(const std::string& name) const {
        if (auto error = errors_.find(name); error != errors_.end())
            return {0, false, name + ": " + error->second};
        auto found = seconds_.find(name);
        if (found == seconds_.end())
            return {0, false, name + " did not run"};
        return {found->second, false, ""};
    }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, std::string> errors_;  // the first error of each benchmark
};

// Runs the registered benchmarks with repetitions in random interleaving, so that a slow spell
// of the machine falls on the measurement and its floor alike. Every run reaches the reporter,
// failed ones included. Flags given on the command line take precedence.
inline void RunWithRepetitions(int argc, char** argv, MedianReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char minTime[] = "--benchmark_min_time=0.05";
    args.insert(args.begin() + 1, {repetitions, interleave, minTime});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

}  // namespace bench
