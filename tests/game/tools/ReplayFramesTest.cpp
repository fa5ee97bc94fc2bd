// The frame stream: what the recorder writes frame by frame reads back as the same frames, with only changes
// stored; a damaged stream reads as nothing.
#include "game/tools/ReplayFrames.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplayFrames, ReadBackAsWrittenFrameByFrame) {
    std::vector<std::uint8_t> bytes;
    ReplayFrameWriter w(bytes);
    w.beginFrame(0, false);  // the input before the first frame
    w.button("Jump", true);
    w.beginFrame(16700, true);
    w.axis("Horizontal", 2048);
    w.axis("Vertical", -4096);
    w.button("Jump", true);  // unchanged: not written
    w.pointer(true, 160, -32);
    w.press(ReplayPress::Phase::Input, "Canvas#0/Leave#0");
    w.beginFrame(16700, false);
    w.axis("Horizontal", 2048);  // unchanged
    w.button("Jump", false);
    w.press(ReplayPress::Phase::Update, "Canvas#0/Respawn#1");
    w.fill(7, false);
    w.lifeStarts();
    w.hash(0x1234);
    EXPECT_EQ(w.frames(), 3u);

    const auto frames = ReplayFrames::read(bytes);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->frames.size(), 3u);
    const auto& f0 = frames->frames[0];
    const auto& f1 = frames->frames[1];
    const auto& f2 = frames->frames[2];
    ASSERT_EQ(f0.buttons.size(), 1u);
    EXPECT_EQ(frames->names[f0.buttons[0].first], "Jump");
    EXPECT_TRUE(f0.buttons[0].second);
    EXPECT_EQ(f1.stepMicros, 16700);
    EXPECT_TRUE(f1.pauseRequested);
    ASSERT_EQ(f1.axes.size(), 2u);
    EXPECT_EQ(f1.axes[0].second, 2048);
    EXPECT_EQ(f1.axes[1].second, -4096);
    EXPECT_TRUE(f1.buttons.empty()) << "a button that did not change is not stored again";
    EXPECT_TRUE(f1.pointerChanged && f1.pointerDown);
    EXPECT_EQ(f1.pointerX, 160);
    EXPECT_EQ(f1.pointerY, -32);
    ASSERT_EQ(f1.presses.size(), 1u);
    EXPECT_EQ(f1.presses[0].phase, ReplayPress::Phase::Input);
    EXPECT_EQ(f1.presses[0].path, "Canvas#0/Leave#0");
    EXPECT_EQ(f2.stepMicros, 16700);
    EXPECT_FALSE(f2.pauseRequested);
    EXPECT_TRUE(f2.axes.empty());
    ASSERT_EQ(f2.buttons.size(), 1u);
    EXPECT_FALSE(f2.buttons[0].second);
    EXPECT_FALSE(f2.pointerChanged);
    ASSERT_EQ(f2.presses.size(), 1u);
    EXPECT_EQ(f2.presses[0].phase, ReplayPress::Phase::Update);
    EXPECT_TRUE(f2.lifeStarts);
    EXPECT_EQ(f2.hash, 0x1234u);
    ASSERT_EQ(frames->fills.size(), 1u);
    EXPECT_EQ(frames->fills[0].loadNumber, 7);
    EXPECT_FALSE(frames->fills[0].filled);
}

TEST(ReplayFrames, AnAxisThatMovesEveryFrameCostsAFewBytesAFrame) {
    std::vector<std::uint8_t> bytes;
    ReplayFrameWriter w(bytes);
    for (int i = 0; i < 1000; ++i) {
        w.beginFrame(16667, false);
        w.axis("Horizontal", (i * 13) % 200 - 100);
        w.axis("Vertical", (i * 7) % 200 - 100);
    }
    EXPECT_LT(bytes.size(), 1000u * 6u);
}

TEST(ReplayFrames, ADamagedStreamReadsAsNothing) {
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {4, 0, 2},                                  // an axis before any frame and before its name
        {1, 4, 5, 2},                               // an axis whose name was never given
        {1, 3, 0, 4, 'J', 'u', 'm', 'p', 4, 0, 2},  // a button's name used as an axis
        {1, 77},                                    // an unknown kind of entry
        {1, 3, 1, 200},                             // a name longer than what is left
        {1, 7, 5, 1, 'x'},                          // a press of an unknown phase
        {1, 11, 1, 2},                              // a hash cut short
        {2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // a varint that never ends
    };
    for (const auto& bytes : damaged)
        EXPECT_FALSE(ReplayFrames::read(bytes)) << "stream of " << bytes.size() << " bytes";
}

}  // namespace
