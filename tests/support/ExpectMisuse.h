#pragma once
// Programmer misuse stops the program where checks are on (Debug and sanitizer builds): there the statement must
// die with a message saying what to do instead. Elsewhere it runs and must be refused safely; the checks that
// follow the macro state what "refused" means.
#include "engine/core/Assert.h"

#include <gtest/gtest.h>

#if COIL_ASSERTS
#define EXPECT_MISUSE(statement, message) EXPECT_DEATH(statement, message)
#else
#define EXPECT_MISUSE(statement, message) statement
#endif

// Using a link the scene left unset: where checks are on, the link itself stops the program; elsewhere the
// statement would crash, so it is not run (the scene-link walk is what keeps the real scenes from it).
#if COIL_ASSERTS
#define EXPECT_LINK_MISUSE(statement) EXPECT_DEATH(statement, "a link used while empty")
#else
#define EXPECT_LINK_MISUSE(statement) static_cast<void>(0)
#endif
