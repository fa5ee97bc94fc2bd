#include "GoalsReport.h"

#include <benchmark/benchmark.h>

// Google Benchmark's own main, with a console report that ends in the table of goals.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::GoalsReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    return 0;
}
