/*
 * Checks the mapping between world points on the x-z plane and screen pixels, first on a bare view
 * built from centre, size and screen, then through a camera component. The component case takes
 * its centre from the object's transform and its screen from the engine, so both are set before
 * any point is converted.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"

#include <gtest/gtest.h>

namespace {

using engine::CameraView;

TEST(CameraView, MapsWorldPointsToPixelsAndBackAtTwoScreenSizes) {
    struct Case {
        glm::vec2 screen;
        // Second component is world z, not height.
        glm::vec2 center;
        // Half the visible height in world units, so pixels per unit is screen height / (2 ×
        // size).
        float size;
        glm::vec3 world;
        glm::vec2 pixel;
    };
    const Case cases[] = {
        // 1080 pixels show 2 × 10 world units: 54 pixels per unit.
        {{1920, 1080}, {0, 0}, 10, {0, 0, 0}, {960, 540}},
        {{1920, 1080}, {0, 0}, 10, {1, 0, 0}, {1014, 540}},  // +x is to the right
        {{1920, 1080}, {0, 0}, 10, {0, 0, 1}, {960, 486}},   // +z is up the screen
        {{1920, 1080}, {0, 0}, 10, {0, 7, 10}, {960, 0}},    // height does not move a point
        {{1920, 1080}, {100, -50}, 10, {100, 0, -50}, {960, 540}},
        {{800, 600}, {0, 0}, 30, {10, 0, -10}, {500, 400}},  // 10 pixels per unit
        {{800, 600}, {5, 5}, 30, {-35, 0, 35}, {0, 0}},
    };
    for (const Case& c : cases) {
        const CameraView view(c.center, c.size, c.screen);
        const glm::vec2 p = view.worldToScreen(c.world);
        EXPECT_NEAR(p.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(p.y, c.pixel.y, 1e-3f);
        // The pixel carries no height, so the caller supplies it and gets it back unchanged.
        const glm::vec3 back = view.screenToWorld(p, c.world.y);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-3f);
        EXPECT_FLOAT_EQ(back.y, c.world.y);
    }
}

TEST(CameraView, SeesWhatIsInsideTheViewAndWhatOverlapsItsEdge) {
    const CameraView view({0, 0}, 10, {2000, 1000});  // 20 × 10 half extents: x in [-20, 20], z in [-10, 10]
    EXPECT_FLOAT_EQ(view.visibleMin().x, -20.0f);
    EXPECT_FLOAT_EQ(view.visibleMax().y, 10.0f);
    EXPECT_TRUE(view.sees({0, 0}, 0.1f));
    EXPECT_TRUE(view.sees({20.5f, 0}, 1.0f));  // reaches in over the edge
    // The nearest point is 21.5 - 1 = 20.5, past the edge at 20; the case above reaches 19.5.
    EXPECT_FALSE(view.sees({21.5f, 0}, 1.0f));
    EXPECT_FALSE(view.sees({0, -12}, 1.0f));
}

TEST(CameraComponent, UsesItsObjectsPositionAndTheEnginesScreen) {
    engine::Engine e;
    e.screen() = {1000, 500, 1.0f};
    auto& cam = e.createObject("Main Camera");
    cam.transform().setPosition({3, 50, 4});
    auto& camera = cam.addComponent<engine::Camera>();
    camera.orthographicSize = 25;  // 10 pixels per unit
    const glm::vec2 p = camera.worldToScreenPoint({4, 0, 4});
    EXPECT_NEAR(p.x, 510.0f, 1e-3f);
    EXPECT_NEAR(p.y, 250.0f, 1e-3f);
    // Pixel y 0 is 250 pixels above the centre, which is 25 units: z = 4 + 25 = 29. The object's
    // height of 50 plays no part.
    const glm::vec3 w = camera.screenToWorldPoint({500, 0});
    EXPECT_NEAR(w.x, 3.0f, 1e-3f);
    EXPECT_NEAR(w.z, 29.0f, 1e-3f);
}

}  // namespace
