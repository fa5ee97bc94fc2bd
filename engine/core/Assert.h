#pragma once
// Programmer misuse stops the program at once, with a message that says what to do instead:
//
//   COIL_ASSERT(!cycle, "an object cannot move under its own descendant; move the descendant out first");
//
// Active in Debug and sanitizer builds. In other builds the check is compiled out; the caller still keeps a safe
// path (usually an early return) so that a release build never crashes on it:
//
//   if (!COIL_VERIFY(holds_ > 0, "...")) return;   // asserts where checks are on, tests the condition everywhere
//
// Bad data from outside (a save file, the settings, a damaged database) is never asserted: it is logged with one
// clear line and replaced by a safe value.

#if !defined(COIL_ASSERTS)
#if defined(NDEBUG)
#define COIL_ASSERTS 0
#else
#define COIL_ASSERTS 1
#endif
#endif

namespace engine::detail {
// Writes "misuse at FILE:LINE: MESSAGE (failed: CONDITION)" to stderr and the log, then aborts.
[[noreturn]] void misuse(const char* condition, const char* message, const char* file, int line);
}  // namespace engine::detail

#if COIL_ASSERTS
#define COIL_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::detail::misuse(#condition, message, __FILE__, __LINE__))
#define COIL_VERIFY(condition, message) \
    ((condition) ? true : (::engine::detail::misuse(#condition, message, __FILE__, __LINE__), false))
#else
#define COIL_ASSERT(condition, message) static_cast<void>(0)
#define COIL_VERIFY(condition, message) static_cast<bool>(condition)
#endif
