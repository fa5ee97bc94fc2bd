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
