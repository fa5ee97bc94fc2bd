#pragma once
// Counts heap allocations made by the whole benchmark program (global operator new is replaced here only).
#include <cstddef>
#include <cstdint>

namespace bench {

struct AllocationCount {
    std::uint64_t allocations = 0;
    std::uint64_t bytes = 0;     // asked for, all time
    std::int64_t liveBytes = 0;  // held now, as the allocator counts them (usable size)
};

AllocationCount allocationsSoFar();

// While a benchmark holds one of these, every allocation of this thread prints its call stack to stderr
// (addresses to give addr2line), if COIL_BENCH_ALLOCATION_STACKS is set: how to find where a measured part
// allocates. Without the variable it costs nothing.
class AllocationStacks {
public:
    AllocationStacks();
    ~AllocationStacks();
    AllocationStacks(const AllocationStacks&) = delete;
    AllocationStacks& operator=(const AllocationStacks&) = delete;

private:
    bool on_ = false;
};

}  // namespace bench
