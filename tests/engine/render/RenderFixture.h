/*
 * Gives tests a small engine, ready-made sprites and a way to get a frame back as pixels. The
 * constructor registers the generated pictures; a test then adds a camera and sprites through the
 * helpers and calls shoot, which attaches the software renderer for a single step. The pictures
 * are computed, so no files have to be loaded for them.
 */
#pragma once
// A headless engine drawn with SDL's software renderer at a small size, with test-made pictures (no game art):
// a soft disc, a square, an arrow pointing up, a nine-slice frame and a tile with a bright corner.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderResources.h"
#include "engine/render/ScreenshotRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace testing_support {

inline engine::Pixmap discPicture(int size) {
    engine::Pixmap p(size, size, 0);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre and divided by the radius: 0 in the middle, 1 at
            // the rim.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            if (d > 1.0f) continue;
            // (1 - d) * r is the distance to the rim in pixels, so a pixel half a pixel inside
            // gets alpha 127.
            const float edge = std::clamp((1.0f - d) * r, 0.0f, 1.0f);  // one pixel of anti-aliasing
            // Falls from 255 in the middle to 175 at the rim, so scaling and tinting show inside
            // the disc too.
            const auto shade = static_cast<std::uint8_t>(255 - 80 * d);
            p.set(x, y, engine::Pixmap::rgba(shade, shade, shade, static_cast<std::uint8_t>(255 * edge)));
        }
    }
    return p;
}

inline engine::Pixmap arrowPicture(int size) {
    engine::Pixmap p(size, size, 0);
    for (int y = 0; y < size; ++y) {
        // For size 32, row 0 sets only x = 16 and row 31 sets x = 1 to 31, so the triangle stays
        // inside the picture.
        const int half = y / 2;  // a triangle whose tip is at the top row
        for (int x = size / 2 - half; x <= size / 2 + half; ++x) p.set(x, y, engine::Pixmap::rgba(255, 255, 255, 255));
    }
    return p;
}

inline engine::Pixmap framePicture() {
    engine::Pixmap p(32, 32, engine::Pixmap::rgba(200, 200, 200, 255));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (x < 4 || y < 4 || x >= 28 || y >= 28) p.set(x, y, engine::Pixmap::rgba(255, 255, 255, 255));
            // Comes after the border, since corner pixels meet both conditions and must end up
            // transparent.
            if ((x < 2 || x >= 30) && (y < 2 || y >= 30)) p.set(x, y, 0);  // cut corners
        }
    }
    return p;
}

inline engine::Pixmap tilePicture() {
    engine::Pixmap p(16, 16, engine::Pixmap::rgba(60, 90, 60, 255));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) p.set(x, y, engine::Pixmap::rgba(220, 240, 120, 255));
    }
    return p;
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        engine.screen() = {320, 180, 1.0f};
        disc = engine.sprites().add("disc", discPicture(64));
        square = engine.sprites().add("square", engine::Pixmap(16, 16, engine::Pixmap::rgba(255, 255, 255, 255)));
        arrow = engine.sprites().add("arrow", arrowPicture(32));
        // The 8-pixel slices take in the whole 4-pixel border and the cut corners, so stretching
        // the middle leaves them undistorted.
        frame = engine.sprites().add("frame", framePicture(), {8, 8, 8, 8});
        tile = engine.sprites().add("tile", tilePicture(), {}, {true, true});
    }

    // orthographicSize is half the visible height: 9 shows 18 units, which is 10 pixels per unit
    // on the 180-pixel screen.
    engine::Camera& camera(float orthographicSize, engine::Color background) {
        auto& o = engine.createObject("Main Camera");
        o.transform().setPosition({0, 10, 0});
        auto& c = o.addComponent<engine::Camera>();
        c.orthographicSize = orthographicSize;
        c.background = background;
        return c;
    }
    // A null sprite is accepted, and its object is then named "none".
    engine::SpriteRenderer& sprite(const engine::Sprite* s, glm::vec3 at, float size, engine::Color color,
                                   int sortOrder = 0) {
        auto& o = engine.createObject(s ? s->name : "none");
        o.transform().setPosition(at);
        auto& r = o.addComponent<engine::SpriteRenderer>(s, color);
        r.size = size;
        r.sortOrder = sortOrder;
        return r;
    }
    // Runs one frame and returns what the software renderer drew.
    const engine::Pixmap& shoot() {
        engine.setRenderer(&shot);
        engine.step();
        // Detached again, so frames stepped by the test itself are not drawn. The returned picture
        // belongs to shot and lives no longer than the fixture.
        engine.setRenderer(nullptr);
        return shot.picture();
    }
    bool hasFont() const { return resources.glyphs && resources.glyphs->available(); }

    engine::RenderResources resources;  // before the engine, which may hold a renderer using it
    // Built from resources, so it has to be declared after them; destruction runs the other way
    // round.
    engine::ScreenshotRenderer shot{resources};
    TestEngine engine;
    const engine::Sprite* disc = nullptr;
    const engine::Sprite* square = nullptr;
    const engine::Sprite* arrow = nullptr;
    const engine::Sprite* frame = nullptr;
    const engine::Sprite* tile = nullptr;
};

}  // namespace testing_support
