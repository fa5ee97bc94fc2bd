#pragma once
// The food templates and their designer-set values: the plain item, the grouped food (a parent with five members
// in a small cluster), one booster template per kind, and the food pictures.
//
// Sizes: snakes are 7 units wide. A plain item is drawn 2.4 units wide at scale 1; food dropped by a body is 1.35
// times that and every item the pool brings back 1.8 times (4.3 units), so the arena's food grows a little over a
// match. Boosters are larger badges (5 units) so they read at a glance among the food.
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

#include <array>
#include <vector>

namespace engine {
class Engine;
}

class FoodTemplates {
public:
    enum class Booster { Speed, Slow, ZoomOut, Defence, Magnet, Coin };

    static constexpr float kFoodSize = 2.4f;
    static constexpr float kFoodRadius = 1.0f;
    static constexpr float kBoosterSize = 5.0f;
    static constexpr float kBoosterRadius = 2.0f;
    // Food lies at height 0, the heads' height; it is drawn above the bodies and below the heads.
    static constexpr int kFoodSortOrder = 1;
    // The grouped food's members: a centre and four around it, 2.5 units out.
    static constexpr std::array<float, 2> kGroupOffsets[5] = {{0.0f, 0.0f}, {2.5f, 0.0f}, {0.0f, 2.5f},
                                                               {-2.5f, 0.0f}, {0.0f, -2.5f}};
    // The pictures plain food uses: the tintable ones; each plain item gets a colour of kFoodColours.
    static constexpr int kPlainPictures = 4;        // "food0".."food3"
    static constexpr int kGroupPictureFirst = 4;    // members show "food4".."food6", fully coloured
    static constexpr int kGroupPictures = 3;
    static constexpr std::array<engine::Color, 8> kFoodColours = {{{1.00f, 0.36f, 0.36f, 1.0f},
                                                                   {1.00f, 0.66f, 0.20f, 1.0f},
                                                                   {1.00f, 0.92f, 0.30f, 1.0f},
                                                                   {0.45f, 0.95f, 0.40f, 1.0f},
                                                                   {0.30f, 0.90f, 0.95f, 1.0f},
                                                                   {0.40f, 0.55f, 1.00f, 1.0f},
                                                                   {0.80f, 0.45f, 1.00f, 1.0f},
                                                                   {1.00f, 0.50f, 0.85f, 1.0f}}};

    // One plain item: tag "Food", a trigger volume, a tinted picture (the pool sets which one) and Food.
    static engine::ObjectTemplate food();
    // A parent with GroupedFood and five member items.
    static engine::ObjectTemplate groupedFood();
    // One booster pick-up of a kind: isBooster and the kind's flag.
    static engine::ObjectTemplate booster(Booster kind);
    // One template per kind, in the order of Booster.
    static std::vector<engine::ObjectTemplate> boosters();
    // The plain food's pictures ("food0".."food3"; null where the registry has none).
    static std::vector<const engine::Sprite*> candies(engine::Engine& engine);
};
