// The device's name and opening web addresses (headless: recorded, never run).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Platform.h"

#include <gtest/gtest.h>

namespace {

TEST(Platform, TheDeviceHasAName) {
    engine::Platform platform(true);
    EXPECT_FALSE(platform.deviceName().empty());
}

TEST(Platform, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://store.example/game", true},
        {"http://store.example/dev?id=7&x=1", true},
        {"HTTPS://store.example/upper", false},
        {"https://", false},
        {"https:///path-without-host", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://files.example/a", false},
        {"", false},
        {"https://store.example/a b", false},
        {"https://store.example/\"; rm -rf ~", false},
        {"https://store.example/$(reboot)`x`", false},
        {"https://store.example/a\nb", false},
        {" https://store.example/lead", false},
    };
    engine::log::setStderrEnabled(false);
    for (const Case& c : cases) {
        // A new platform for each case starts with no recorded address, so a refused one must
        // leave lastOpenedUrl() empty rather than show the previous case's.
        engine::Platform platform(true);
        engine::LogCapture log;
        EXPECT_EQ(platform.openUrl(c.url), c.opened) << c.url;
        EXPECT_EQ(platform.lastOpenedUrl(), c.opened ? c.url : "") << c.url;
        // A refusal logs exactly one error, and an accepted address logs none.
        EXPECT_EQ(log.count(engine::LogLevel::Error), c.opened ? 0 : 1) << c.url;
        EXPECT_EQ(engine::Platform::isWebAddress(c.url), c.opened) << c.url;
    }
    engine::log::setStderrEnabled(true);
}

TEST(Platform, AHeadlessEngineRecordsTheAddressItWasAskedToOpen) {
    engine::log::setStderrEnabled(false);
    engine::Engine engine;
    // Capture starts after the engine is built, so the line with the address must come from
    // openUrl().
    engine::LogCapture log;
    EXPECT_TRUE(engine.platform().openUrl("https://store.example/game"));
    EXPECT_EQ(engine.platform().lastOpenedUrl(), "https://store.example/game");
    EXPECT_TRUE(log.contains("https://store.example/game"));
    engine::log::setStderrEnabled(true);
}

}  // namespace
