// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every benchmark program here shares: JSON next to the program, medians of repeated runs, and the
// ratios of measured against baseline printed at the end. Machines are shared and noisy, so only ratios
// measured in one run are worth quoting.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bl::bench {

// Shows the runs as usual and keeps each benchmark's median time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

struct Ratio {
    const char* what;
    const char* measured;
    const char* baseline;
    double bar; // 0: reported only
};

// Initialises Google Benchmark; unless told otherwise the JSON goes to <program folder>/<name>.json.
// Returns false on an unknown argument.
inline bool initialize(int argc, char** argv, const char* name) {
    std::vector<char*> args(argv, argv + argc);
    static std::string out;
    out = "--benchmark_out=" + QCoreApplication::applicationDirPath().toStdString() + "/" + name + ".json";
    bool hasOut = false;
    for (int i = 1; i < argc; ++i)
        hasOut = hasOut || std::string(argv[i]).rfind("--benchmark_out=", 0) == 0;
    if (!hasOut)
        args.push_back(out.data());
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    return !benchmark::ReportUnrecognizedArguments(n, args.data());
}

// Runs every benchmark, then prints the ratios.
template <size_t N> void runAndReport(const Ratio (&ratios)[N]) {
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (same run):\n");
    for (const Ratio& r : ratios) {
        auto m = reporter.times.find(r.measured), b = reporter.times.find(r.baseline);
        if (m == reporter.times.end() || b == reporter.times.end() || b->second <= 0)
            continue;
        const double ratio = m->second / b->second;
        std::printf("  %-70s %6.2fx", r.what, ratio);
        if (r.bar > 0)
            std::printf("  (bar %.1fx: %s)", r.bar, ratio <= r.bar ? "within" : "OVER");
        std::printf("\n");
    }
    benchmark::Shutdown();
}

} // namespace bl::bench
