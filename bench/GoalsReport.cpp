/*
 * Prints the usual console output of the benchmarks and, after it, a table that holds selected
 * figures against fixed goals. While the benchmarks run, ReportRuns stores the time and counters
 * of each successful run under its full name. Finalize then looks the figures up by those names,
 * so it depends on the runs having been reported before. A figure whose run or counter is absent
 * is left out of the table and does not count as a miss.
 */
#include "GoalsReport.h"

#include <cstdio>
#include <functional>
#include <optional>

namespace bench {

namespace {

// The library reports a time in the unit the benchmark chose, so it is brought to nanoseconds
// before runs are compared: 0.5 ms becomes 500,000. The default case is nanoseconds themselves.
double nanoseconds(double value, benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kSecond: return value * 1e9;
        case benchmark::kMillisecond: return value * 1e6;
        case benchmark::kMicrosecond: return value * 1e3;
        default: return value;
    }
}

}  // namespace

void GoalsReport::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregates such as means over repetitions are skipped, and so are runs that ended in an
        // error, for example for want of a display.
        if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
        // Keyed by the full name with its arguments and suffixes. A repeated run of the same name
        // overwrites the earlier values.
        Seen& s = runs_[run.benchmark_name()];
        s.nsPerIteration = nanoseconds(run.GetAdjustedRealTime(), run.time_unit);
        for (const auto& [name, counter] : run.counters) {
            // An inverted rate is seconds per item: the table speaks in nanoseconds, as the names say.
            const bool secondsPerItem = (counter.flags & benchmark::Counter::kInvert) != 0;
            s.counters[name] = secondsPerItem ? counter.value * 1e9 : counter.value;
        }
    }
}

// Null when no run of that name was stored. The pointer leads into runs_, so it is for use at once
// and not for keeping.
const GoalsReport::Seen* GoalsReport::seen(const std::string& name) const {
    const auto it = runs_.find(name);
    return it == runs_.end() ? nullptr : &it->second;
}

void GoalsReport::Finalize() {
    ConsoleReporter::Finalize();
    using Value = std::optional<double>;
    auto counter = [this](const char* run, const char* name) -> Value {
        const Seen* s = seen(run);
        if (!s) return std::nullopt;
        const auto it = s->counters.find(name);
        return it == s->counters.end() ? Value() : Value(it->second);
    };
    // The scale converts from nanoseconds: 1e-3 gives microseconds and 1e-6 milliseconds.
    auto perIteration = [this](const char* run, double scale) -> Value {
        const Seen* s = seen(run);
        return s ? Value(s->nsPerIteration * scale) : std::nullopt;
    };
    // Empty when either side is missing or the divisor is zero, so the row disappears and no
    // infinity is printed.
    auto ratio = [](Value a, Value b) -> Value { return a && b && *b != 0.0 ? Value(*a / *b) : std::nullopt; };

    struct Goal {
        const char* figure;
        const char* unit;
        Value measured;
        double goal;
        bool atMost;  // the figure must be at most the goal (else at least)
    };
    // The default match's cost is a goal of its own and the divisor for the two scaled matches.
    // The names here must match the reported ones exactly, suffix included; a changed iteration
    // count silently removes the rows that use it.
    const Value defaultPerEntry = counter("BM_MatchDefault/iterations:1200", "ns_per_entry");
    const std::vector<Goal> goals = {
        {"Full match, default: cost per entry per frame", "ns", defaultPerEntry, 40.0, true},
        {"Full match, default: times real time", "x", counter("BM_MatchDefault/iterations:1200", "x_realtime"), 80.0,
         false},
        {"Full match, ceiling: cost per entry per frame", "ns",
         counter("BM_MatchCeiling/iterations:600", "ns_per_entry"), 40.0, true},
        {"Full match, ceiling: time per frame", "ms", perIteration("BM_MatchCeiling/iterations:600", 1e-6), 0.5, true},
        {"10x the snakes: cost per entry over the default's", "x",
         ratio(counter("BM_MatchScaled/10/iterations:300", "ns_per_entry"), defaultPerEntry), 1.5, true},
        {"100x the snakes: cost per entry over the default's", "x",
         ratio(counter("BM_MatchScaled/100/iterations:60", "ns_per_entry"), defaultPerEntry), 1.5, true},
        {"Broad phase, 36 x 266: per volume per step", "ns", counter("BM_GridFindPairs/36/266", "ns_per_volume"), 5.0,
         true},
        {"Broad phase, 360 x 40: per volume per step", "ns", counter("BM_GridFindPairs/360/40", "ns_per_volume"), 5.0,
         true},
        {"Box2D MoveProxy over the grid's whole pass, 36 x 266", "x",
         ratio(counter("BM_Box2DMoveProxy/36/266", "ns_per_moving_volume"),
               counter("BM_GridFindPairs/36/266", "ns_per_volume")),
         30.0, false},
        {"71 sphere queries, 36 x 266", "us", perIteration("BM_GridQueries/36/266", 1e-3), 10.0, true},
        {"Trigger pass at the ceiling", "us", perIteration("BM_TriggerPass", 1e-3), 100.0, true},
        {"Trigger pass at the ceiling: allocations per step", "", counter("BM_TriggerPass", "allocs_per_step"), 0.0,
         true},
        {"Heap bytes per body segment", "B", counter("BM_HeapBytesPerSegment/iterations:1", "heap_bytes_per_segment"),
         512.0, true},
        {"Drawing 10,000 sprites: the engine's part per sprite", "ns",
         counter("BM_DrawWorldPass10k/min_time:0.500", "ns_per_sprite"), 50.0, true},
        {"Default match's view: allocations per drawn frame", "",
         counter("BM_DrawMatch/iterations:300", "allocs_per_render"), 0.0, true},
        {"Match frames without creations: allocations per frame", "",
         counter("BM_MatchAllocationsWithoutCreation/iterations:1", "allocs_per_quiet_frame"), 0.0, true},
    };

    std::FILE* out = stdout;
    std::fprintf(out, "\nGoals (measured in this run)\n");
    std::fprintf(out, "%-58s %14s %12s  %s\n", "Figure", "Measured", "Goal", "Met");
    for (const Goal& g : goals) {
        if (!g.measured) continue;
        const double m = *g.measured;
        // Reaching the goal exactly counts as met in both directions, which is what lets a goal of
        // zero allocations be met at all.
        const bool met = g.atMost ? m <= g.goal : m >= g.goal;
        char verdict[64];
        if (met) {
            std::snprintf(verdict, sizeof verdict, "yes");
        } else if (g.goal == 0.0) {
            // With a goal of zero there is no factor to give, since it would divide by zero.
            std::snprintf(verdict, sizeof verdict, "no");
        } else {
            // The quotient is turned round for goals of the at-least kind, so the factor is above
            // 1 either way. 60 ns against 40 prints "no (1.50x over)", and 40x against 80 prints
            // "no (2.00x short)".
            std::snprintf(verdict, sizeof verdict, "no (%.2fx %s)", g.atMost ? m / g.goal : g.goal / m,
                          g.atMost ? "over" : "short");
        }
        std::fprintf(out, "%-58s %11.4g %-2s %s %7.4g %-2s  %s\n", g.figure, m, g.unit, g.atMost ? "<=" : ">=", g.goal,
                     g.unit, verdict);
    }
    std::fflush(out);
}

}  // namespace bench
