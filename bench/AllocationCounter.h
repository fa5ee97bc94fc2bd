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

}  // namespace bench
