// The application's icon at every installed size: a square picture of that size, the tile centred with air
// around it. COIL_APP_ICON_SHEET=/tmp/icons.png writes the sizes up to 64 pixels enlarged eight times, for looking.
#include "engine/render/PixmapFile.h"
#include "game/art/AppIconArt.h"
#include "game/art/ContactSheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

int alphaAt(const engine::Pixmap& p, int x, int y) { return engine::Pixmap::alpha(p.get(x, y)); }

// How many pixels of the column (or row) are drawn at all.
int drawnInColumn(const engine::Pixmap& p, int x) {
    int n = 0;
    for (int y = 0; y < p.height; ++y) n += alphaAt(p, x, y) > 0;
    return n;
}

}  // namespace

TEST(AppIconArt, EverySizeIsASquareOfThatSizeWithTheTileCentredAndAirInTheCorners) {
    for (const int size : AppIconArt::sizes) {
        SCOPED_TRACE(size);
        const engine::Pixmap icon = AppIconArt::icon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_EQ(icon.pixels.size(), std::size_t(size) * std::size_t(size));
        // The tile's rounded corners leave the picture's corners clear; its middle is solid.
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
            EXPECT_EQ(alphaAt(icon, x, y), 0) << x << "," << y;
        }
        EXPECT_EQ(alphaAt(icon, size / 2, size / 2), 255);
        EXPECT_EQ(alphaAt(icon, size / 4, size / 2), 255);
        // Centred left to right: the drawn columns a quarter in from each side are about as tall.
        const int left = drawnInColumn(icon, size / 4), right = drawnInColumn(icon, size - 1 - size / 4);
        EXPECT_NEAR(left, right, 1 + size / 32);
    }
}

TEST(AppIconArt, WritesAnEnlargedSheetOnRequest) {
    const char* file = std::getenv("COIL_APP_ICON_SHEET");
    if (!file) GTEST_SKIP() << "set COIL_APP_ICON_SHEET to a PNG file to look at the small icons";
    std::map<std::string, engine::Pixmap> pictures;
    std::vector<std::string> order;
    for (const int size : AppIconArt::sizes) {
        if (size > 64) continue;
        order.push_back(std::to_string(size));
        pictures[order.back()] = AppIconArt::icon(size);
    }
    EXPECT_TRUE(engine::savePng(ContactSheet::compose(pictures, order, 512, 3, 8.0f), file));
}
