#pragma once
// The food templates and their designer-set values: the plain item, the grouped food (a parent with five members
// in a small cluster), one booster template per kind, and the food pictures.
//
// Plain food is a field of glowing pellets in twelve colours and three sizes, each breathing at its own pace; the
// grouped food is a small heap of assorted sweets, and boosters are larger badges (5 units), so the three read
// apart at a glance.
//
// Sizes: snakes are 7 units wide. A pellet is drawn 1.4, 2.0 or 2.8 units wide at scale 1 (its halo is most of
// that); every item the pool brings back is 1.8 times that, so the arena's food grows a little over a match.
// Food a dying body leaves is drawn 4.6 units wide at its 1.35 times scale (6.2 units), in the body's colours:
// a dead snake is a trail of big lights that reads from across the view.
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

    static constexpr float kFoodSize = 2.4f;  // the grouped food's sweets
    static constexpr std::array<float, 3> kPelletSizes = {2.2f, 3.0f, 4.0f};
    static constexpr float kDroppedFoodSize = 4.6f;
    static constexpr float kFoodRadius = 1.0f;
    // Pellets swing by 14% of their size, once in 0.8 to 1.6 s; sweets and boosters more gently.
    static constexpr float kPelletPulse = 0.14f;
    static constexpr float kPelletPeriodMin = 0.8f;
    static constexpr float kPelletPeriodMax = 1.6f;
    static constexpr float kSweetPulse = 0.06f;
    static constexpr float kBoosterPulse = 0.08f;
    static constexpr float kBoosterSize = 5.0f;
    static constexpr float kBoosterRadius = 2.0f;
    // Food is drawn on the ground's layer, under every snake (SnakeTemplates' layers), and over the ground.
    static constexpr int kFoodSortOrder = 1;
    // The grouped food's members: a centre and four around it, 2.5 units out.
    static constexpr std::array<float, 2> kGroupOffsets[5] = {
        {0.0f, 0.0f}, {2.5f, 0.0f}, {0.0f, 2.5f}, {-2.5f, 0.0f}, {0.0f, -2.5f}};
    // The pictures plain food uses: the pellets ("pellet0".."pellet2"), each item tinted with one of kFoodColours.
    static constexpr int kPlainPictures = 3;
    // A group's members draw their sweets from "food1".."food6"; food1..food3 are tinted like the pellets,
    // food4..food6 are fully coloured.
    static constexpr int kGroupPictureFirst = 1;
    static constexpr int kGroupPictures = 6;
    static constexpr int kTintedSweetsBelow = 4;
    static constexpr const char* kRarePicture = "food1";
    static constexpr std::array<engine::Color, 12> kFoodColours = {{{1.00f, 0.30f, 0.30f, 1.0f},
                                                                    {1.00f, 0.55f, 0.15f, 1.0f},
                                                                    {1.00f, 0.85f, 0.20f, 1.0f},
                                                                    {0.80f, 1.00f, 0.25f, 1.0f},
                                                                    {0.35f, 1.00f, 0.40f, 1.0f},
                                                                    {0.20f, 1.00f, 0.75f, 1.0f},
                                                                    {0.25f, 0.90f, 1.00f, 1.0f},
                                                                    {0.35f, 0.55f, 1.00f, 1.0f},
                                                                    {0.60f, 0.40f, 1.00f, 1.0f},
                                                                    {0.90f, 0.40f, 1.00f, 1.0f},
                                                                    {1.00f, 0.40f, 0.80f, 1.0f},
                                                                    {1.00f, 0.95f, 0.85f, 1.0f}}};

    // One plain item: tag "Food", a trigger volume, a tinted pulsing pellet (the pool sets which one) and Food.
    static engine::ObjectTemplate food();
    // A parent with GroupedFood and five member items, each a sweet picked at random.
    static engine::ObjectTemplate groupedFood();
    // One booster pick-up of a kind: isBooster and the kind's flag.
    static engine::ObjectTemplate booster(Booster kind);
    // One template per kind, in the order of Booster.
    static std::vector<engine::ObjectTemplate> boosters();
    // The plain food's pictures: "pellet0".."pellet2", then the gem. The match manager's scatter never picks
    // the last entry, so the scatter is all pellets and only a dying body now and then leaves a gem (null where
    // the registry has none).
    static std::vector<const engine::Sprite*> candies(engine::Engine& engine);
};
