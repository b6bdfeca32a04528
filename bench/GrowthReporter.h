#pragma once

// The console report with, after the runs, how much each benchmark grew
// from its smallest size to its largest: "BM_Name: 12000 / 1200 entrants =
// 10.4x the time" (benchmarks take their size as the last argument of their
// name), and each comparison asked for with Compare: "Name: 1.0x Anchor".
// With repetitions the medians are compared, which a busy machine disturbs
// least.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class GrowthReporter : public benchmark::ConsoleReporter
{
public:
    // Plain text, so the figures read the same in a log as on a terminal.
    GrowthReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || run.repetitions > 1))
                continue;
            m_byFunction[run.run_name.function_name] = run.GetAdjustedRealTime();
            const std::string name = run.run_name.str();
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos)
                continue;
            const long size = std::strtol(name.c_str() + slash + 1, nullptr, 10);
            if (size > 0)
                m_times[name.substr(0, slash)][size] = run.GetAdjustedRealTime();
        }
    }

    // Prints how the benchmark's time stands to the anchor's.
    void Compare(const std::string &name, const std::string &anchor) { m_comparisons.emplace_back(name, anchor); }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[name, anchor] : m_comparisons)
            if (m_byFunction.count(name) && m_byFunction.count(anchor) && m_byFunction[anchor] > 0)
                std::printf("%s: %.2fx %s\n", name.c_str(), m_byFunction[name] / m_byFunction[anchor], anchor.c_str());
        for (const auto &[name, bySize] : m_times) {
            if (bySize.size() < 2)
                continue;
            const auto &[small, smallTime] = *bySize.begin();
            const auto &[large, largeTime] = *bySize.rbegin();
            std::printf("%s: %ld / %ld entrants = %.1fx the time\n", name.c_str(), large, small,
                        largeTime / smallTime);
        }
    }

private:
    std::map<std::string, std::map<long, double>> m_times;
    std::map<std::string, double> m_byFunction;
    std::vector<std::pair<std::string, std::string>> m_comparisons;
};
