// Writes a contact sheet of every sprite when COIL_ART_SHEET names a PNG file, for looking at the art:
//   COIL_ART_SHEET=/tmp/sheet.png build/tests/game_tests --gtest_filter='ArtSheet*'
// COIL_ART_DIR names a folder that gets every picture as its own PNG ("head0.png"...).
// Without them the sheet is still composed, which checks that every listed picture exists and fits.
#include "engine/render/PixmapFile.h"
#include "game/art/ContactSheet.h"
#include "game/art/SpriteArt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(ArtSheet, ComposesEveryPictureAndWritesItOnRequest) {
    const auto pictures = SpriteArt::makeAll();
    const auto names = SpriteArt::names();
    const engine::Pixmap sheet = ContactSheet::compose(pictures, names);
    EXPECT_GT(sheet.width, 0);
    EXPECT_EQ(sheet.pixels.size(), std::size_t(sheet.width) * std::size_t(sheet.height));
    if (const char* file = std::getenv("COIL_ART_SHEET")) {
        EXPECT_TRUE(engine::savePng(sheet, file));
    }
    if (const char* dir = std::getenv("COIL_ART_DIR")) {
        for (const auto& [name, picture] : pictures) {
            EXPECT_TRUE(engine::savePng(picture, std::string(dir) + "/" + name + ".png")) << name;
        }
    }
}
