/*
 * Replaces the program's global new and delete so that each call passes through counted() or
 * released(), which keep three atomic totals around malloc and free. Any thread may allocate, so
 * the totals are shared, while the switch for printing stacks belongs to one thread. A benchmark
 * reads the totals before and after a measured part and compares them.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocationCount{0};
std::atomic<std::uint64_t> allocatedBytes{0};
std::atomic<std::int64_t> liveBytes{0};

thread_local bool printStacks = false;

void printStack(std::size_t size) {
    // Printing must not allocate again: the flag is down while the stack is taken, and the symbols are written
    // straight to the descriptor.
    printStacks = false;
    char line[64];
    // At most 42 characters even for a 20-digit size, so the 64-byte buffer holds it.
    const int n = snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (n > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(n));
    void* frames[24];
    backtrace_symbols_fd(frames, backtrace(frames, 24), STDERR_FILENO);
    printStacks = true;
}

void* counted(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (printStacks) printStack(size);
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    // new must return a real pointer even for size 0, where malloc(0) may give null and would look
    // like exhausted memory.
    if (void* p = std::malloc(size ? size : 1)) {
        liveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
        return p;
    }
    throw std::bad_alloc();
}

void released(void* p) noexcept {
    if (!p) return;
    // The size has to be read while the block is still held, and by the same measure counted()
    // added, so the two cancel out.
    liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

bench::AllocationCount bench::allocationsSoFar() {
    // Three separate loads: while other threads allocate, they need not belong to the same
    // instant.
    return {allocationCount.load(), allocatedBytes.load(), liveBytes.load()};
}

bench::AllocationStacks::AllocationStacks() {
    static const bool wanted = std::getenv("COIL_BENCH_ALLOCATION_STACKS") != nullptr;
    if (!wanted) return;
    // The first backtrace() loads the unwinder, which allocates: done before the flag goes up.
    void* frames[1];
    backtrace(frames, 1);
    on_ = printStacks = true;
}

bench::AllocationStacks::~AllocationStacks() {
    if (on_) printStacks = false;
}

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { released(p); }
void operator delete[](void* p) noexcept { released(p); }
void operator delete(void* p, std::size_t) noexcept { released(p); }
void operator delete[](void* p, std::size_t) noexcept { released(p); }
