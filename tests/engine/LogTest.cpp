/*
 * Checks that captured log calls arrive as formatted text with their level, errors counted apart
 * from other lines.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesWithTheirLevel) {
    engine::LogCapture capture;
    engine::log::info("hello {}", 1);
    engine::log::error("broken {}", "thing");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.contains("broken thing"));
}
