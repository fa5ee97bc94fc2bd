#pragma once
// The benchmarks' console output, and after it one table with every figure that has a goal beside that goal:
// measured, goal, met or by how much it misses. Figures come from the runs' counters and times as printed above
// them; a figure whose benchmark did not run (a filter) is left out.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class GoalsReport : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Seen {
        double nsPerIteration = 0.0;
        std::map<std::string, double> counters;
    };
    const Seen* seen(const std::string& name) const;
    std::map<std::string, Seen> runs_;  // by benchmark name
};

}  // namespace bench
