#pragma once

// The console report with, after the runs, how much each benchmark grew
// from its smallest size to its largest: "BM_Name: 12000 / 1200 entrants =
// 10.4x the time". Benchmarks take their size as the last argument of their
// name. With repetitions the medians are compared, which a busy machine
// disturbs least.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

class GrowthReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || run.repetitions > 1))
                continue;
            const std::string name = run.run_name.str();
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos)
                continue;
            const long size = std::strtol(name.c_str() + slash + 1, nullptr, 10);
            if (size > 0)
                m_times[name.substr(0, slash)][size] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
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
};
