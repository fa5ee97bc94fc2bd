#include "engine/core/Assert.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void misuse(const char* condition, const char* message, const char* file, int line) {
    // Straight to stderr as well: the log may be captured or have stderr turned off in tests, and a death test
    // matches what the dying process wrote there.
    std::fprintf(stderr, "misuse at %s:%d: %s (failed: %s)\n", file, line, message, condition);
    std::fflush(stderr);
    log::setStderrEnabled(false);
    log::error("misuse at {}:{}: {} (failed: {})", file, line, message, condition);
    std::abort();
}

}  // namespace engine::detail
