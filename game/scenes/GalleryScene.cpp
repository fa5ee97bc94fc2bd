/*
 * Builds a showcase scene in two layers: a small live arena in the world, and over it a board of
 * panels showing the game's pictures and widgets. Builder does the work: its short helpers make
 * and place one image, label or panel, and a method for each panel lays out its contents with
 * them. Coordinates inside a panel count from that panel's own top left corner, so a panel can
 * move without touching what it holds. The positions are worked out by hand, so a changed count or
 * size has to be checked against the panel's width and height. No click handlers are attached to
 * the sample widgets here.
 */
#include "game/scenes/GalleryScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/art/SkinPalette.h"
#include "game/scenes/GalleryMotion.h"
#include "game/scenes/HudStyle.h"

#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Widgets;

// Layout of the gallery, in 1920×1080 units from the top left.
constexpr Color kPanel{0.09f, 0.11f, 0.21f, 0.88f};
constexpr Color kHeading{1.0f, 0.86f, 0.42f, 1.0f};
constexpr Color kSoft{0.78f, 0.84f, 1.0f, 0.9f};

// Tints for the food pictures meant to be coloured at draw time (orb, gem, star, mint); the rest are white.
constexpr Color kFoodTints[] = {{1.0f, 0.38f, 0.42f, 1},
                                {0.35f, 0.86f, 1.0f, 1},
                                {1.0f, 0.86f, 0.3f, 1},
                                {0.45f, 1.0f, 0.62f, 1},
                                {1, 1, 1, 1},
                                {1, 1, 1, 1},
                                {1, 1, 1, 1}};

// Keeps nothing but a reference to the engine, so it must not outlive it. The helpers return
// references to what they made, and callers use these to adjust the defaults afterwards.
class Builder {
public:
    explicit Builder(engine::Engine& e) : e_(e) {}

    const engine::Sprite* sprite(const std::string& name) const { return e_.sprites().load(name); }

    // Everything on the board is placed from its parent's top left.
    static void at(GameObject& o, const Placement& where) { HudStyle::at(o, where); }
    // The name serves both as the sprite to load and as the object's name. Raycasts are switched
    // off so that a picture laid over a widget doesn't catch the pointer. Callers that want the
    // picture stretched to its box turn preserveAspect off again.
    engine::Image& picture(GameObject& parent, const std::string& name, const Placement& where,
                           Color tint = Color::white()) {
        engine::Image& img = Widgets::image(parent, name, sprite(name), tint);
        img.preserveAspect = true;
        img.raycastTarget = false;
        at(img.gameObject(), where);
        return img;
    }
    // The objects made here all share the name "Text", so a caller that wants to change one uses
    // the returned reference rather than a search by name.
    engine::Text& label(GameObject& parent, const std::string& text, const Placement& where, float size,
                        Color color = Color::white(),
                        engine::Text::HorizontalAlign align = engine::Text::HorizontalAlign::Left) {
        engine::Text& t = Widgets::text(parent, "Text", text, size, color);
        t.horizontalAlign = align;
        t.shadowColor = {0, 0, 0, 0.45f};
        t.shadowOffset = {0, 3};
        at(t.gameObject(), where);
        return t;
    }
    // The title doubles as the object's name. Its label leaves 28 units on either side, which is
    // where the 56 comes from: a panel 1220 wide has a title 1164 wide. The title ends at y = 60,
    // so contents start below that. The panel's object is returned to be the parent of those
    // contents.
    GameObject& panel(GameObject& parent, const std::string& title, const Placement& where) {
        engine::Image& p = Widgets::image(parent, title, sprite("panel"), kPanel);
        p.borderScale = 0.75f;
        at(p.gameObject(), where);
        label(p.gameObject(), title, {.x = 28, .y = 16, .w = where.w - 56, .h = 44}, 34, kHeading);
        return p.gameObject();
    }

    // The layers are kept apart by height below the camera at 20: the ground at -2, the edge at
    // -1, the food at -0.5, then the gliders' bodies at 0 and their heads at 0.5.
    void world() {
        GameObject& cam = e_.createObject("Main Camera");
        cam.transform().setPosition({0, 20, 0});
        auto& camera = cam.addComponent<engine::Camera>();
        camera.orthographicSize = 9.0f;
        camera.background = {0.03f, 0.04f, 0.08f, 1};

        GameObject& ground = e_.createObject("Ground");
        ground.transform().setPosition({0, -2, 0});
        auto& g = ground.addComponent<engine::SpriteRenderer>(sprite("ground0"), Color{0.8f, 0.8f, 0.9f, 1});
        g.drawMode = engine::SpriteRenderer::DrawMode::Tiled;
        g.size = 80.0f;
        g.tileSize = 8.0f;

        GameObject& edge = e_.createObject("Arena Edge");
        edge.transform().setPosition({0, -1, 0});
        auto& r = edge.addComponent<engine::SpriteRenderer>(sprite("arenaEdge"));
        r.drawMode = engine::SpriteRenderer::DrawMode::Ring;
        r.size = 30.0f;
        r.ringWidth = 1.6f;
        r.segmentLength = 2.0f;

        for (int i = 0; i < 60; ++i) {
            GameObject& food = e_.createObject("Food");
            // Kinds take turns, so all seven show up whatever the random positions are: of 60
            // items, kinds 0 to 3 get nine each and kinds 4 to 6 get eight.
            const int kind = i % 7;
            // Inside braces the arguments are evaluated left to right, so x is drawn before z.
            food.transform().setPosition({e_.random().range(-17.0f, 17.0f), -0.5f, e_.random().range(-9.5f, 9.5f)});
            food.addComponent<engine::SpriteRenderer>(sprite("food" + std::to_string(kind)), kFoodTints[kind]).size =
                0.55f;
        }

        GameObject& motion = e_.createObject("Gallery Motion");
        auto& m = motion.addComponent<GalleryMotion>();
        // The three arrays are read in step, one entry per snake. Lengths come out as 14, 20 and
        // 26 parts and phases as 0, 1.7 and 3.4 radians; the negative speed sends the middle snake
        // round the other way. The longest body covers 25 × 0.45 = 11.25 units of a circle about
        // 72 round, so its head stays well clear of its tail.
        const int skins[] = {3, 8, 12};
        const float radii[] = {4.5f, 7.5f, 11.5f};
        const float speeds[] = {0.45f, -0.3f, 0.22f};
        for (int s = 0; s < 3; ++s)
            m.addGlider(skins[s], 14 + 6 * s, radii[s], speeds[s], 1.7f * static_cast<float>(s));
    }

    void interface() {
        GameObject& root = Widgets::canvas(e_, "Gallery Canvas");
        // The whole 1920×1080 board fits any window, centred.
        root.getComponent<engine::Canvas>()->expand = true;
        // The panels hang from this board and not from the canvas, so their coordinates stay in
        // 1920×1080 units and the board moves as one piece when it is centred.
        GameObject& canvas = Widgets::empty(root, "Board");
        at(canvas, {.anchor = Anchor::Centre, .w = 1920, .h = 1080});
        picture(canvas, "logo", {.x = 36, .y = 8, .w = 300, .h = 150});
        label(canvas, "GALLERY", {.x = 360, .y = 30, .w = 700, .h = 80}, 72, Color::white()).outlineWidth = 4.0f;
        label(canvas, "every picture and widget of the game, made at start-up",
              {.x = 364, .y = 104, .w = 1000, .h = 40}, 28, kSoft)
            .wrap = false;
        snakes(canvas);
        foodAndBoosters(canvas);
        grounds(canvas);
        icons(canvas);
        widgets(canvas);
    }

    // One column of 78 units per skin. With 15 skins the last starts at 30 + 78 × 14 = 1122 and
    // ends at 1200, just inside the panel's 1220; a sixteenth would run past the edge.
    void snakes(GameObject& canvas) {
        GameObject& p = panel(canvas, "SNAKES  (heads and skins 0 to 14)", {.x = 40, .y = 170, .w = 1220, .h = 330});
        for (int i = 0; i < SkinPalette::count; ++i) {
            const float x = 30.0f + 78.0f * static_cast<float>(i);
            // A short snake standing up: tail at the bottom, the head on top of the neck.
            for (int k = 3; k >= 1; --k) {
                // Runs from the tail up, at y = 222, 176 and 130. Pieces are 70 tall but only 46
                // apart, so neighbours overlap by 24, and the 4 added to x centres a 70-wide body
                // in its 78-wide column.
                picture(p, "body" + std::to_string(i),
                        {.x = x + 4, .y = 84.0f + 46.0f * static_cast<float>(k), .w = 70, .h = 70});
            }
            picture(p, "head" + std::to_string(i), {.x = x, .y = 70, .w = 78, .h = 78});
            label(p, std::to_string(i), {.x = x, .y = 284, .w = 78, .h = 30}, 24, kSoft,
                  engine::Text::HorizontalAlign::Center);
        }
    }

    void foodAndBoosters(GameObject& canvas) {
        GameObject& p = panel(canvas, "FOOD  &  BOOSTERS", {.x = 40, .y = 520, .w = 1220, .h = 180});
        // kFoodTints is indexed by the picture's number, so its seven entries, this 7 and the 7 in
        // world() have to change together. The row ends at 30 + 74 × 6 + 72 = 546, before the
        // boosters begin at 580.
        for (int i = 0; i < 7; ++i) {
            picture(p, "food" + std::to_string(i),
                    {.x = 30.0f + 74.0f * static_cast<float>(i), .y = 70, .w = 72, .h = 72}, kFoodTints[i]);
        }
        // Pictures and captions are matched by position, so a new booster needs an entry in both
        // arrays and a higher count in the loop. The sixth picture ends at 1206 of the panel's
        // 1220, which leaves no room for a seventh in this row.
        const char* boosters[] = {"boosterSpeed",  "boosterSlow",   "boosterZoomOut",
                                  "boosterShield", "boosterMagnet", "boosterCoin"};
        const char* names[] = {"speed", "slow", "zoom out", "shield", "magnet", "coin"};
        for (int i = 0; i < 6; ++i) {
            const float x = 580.0f + 106.0f * static_cast<float>(i);
            picture(p, boosters[i], {.x = x, .y = 56, .w = 96, .h = 96});
            // The caption is 10 units wider than the 96-unit picture on each side, so centred text
            // lands under its middle.
            label(p, names[i], {.x = x - 10, .y = 146, .w = 116, .h = 28}, 20, kSoft,
                  engine::Text::HorizontalAlign::Center);
        }
    }

    void grounds(GameObject& canvas) {
        GameObject& p = panel(canvas, "GROUNDS  &  ARENA EDGE", {.x = 40, .y = 720, .w = 880, .h = 330});
        for (int i = 0; i < 4; ++i) {
            engine::Image& g = picture(p, "ground" + std::to_string(i),
                                       {.x = 30.0f + 208.0f * static_cast<float>(i), .y = 68, .w = 196, .h = 160});
            // The box is 196 by 160, and the picture should fill it instead of keeping its own
            // proportions.
            g.preserveAspect = false;
        }
        for (int i = 0; i < 3; ++i) {
            // Width and step are both 274, so the three pieces touch and read as one strip from x
            // = 30 to 852.
            engine::Image& e = picture(p, "arenaEdge",
                                       {.x = 30.0f + 274.0f * static_cast<float>(i), .y = 240, .w = 274, .h = 68});
            e.preserveAspect = false;
        }
    }

    void icons(GameObject& canvas) {
        GameObject& p = panel(canvas, "ICONS", {.x = 940, .y = 720, .w = 320, .h = 330});
        const char* names[] = {"iconLock", "iconCoin",     "iconShield", "iconMagnet",  "iconClock", "iconTrophy",
                               "iconGift", "iconSettings", "iconPlay",   "iconProfile", "iconMedal", "iconHourglass"};
        // Fills four columns row by row. Icon 7 falls in column 3 of row 1, at x = 232 and y =
        // 152. The last row ends at y = 304, inside the panel's 330.
        for (int i = 0; i < 12; ++i) {
            const float x = 22.0f + 70.0f * static_cast<float>(i % 4), y = 66.0f + 86.0f * static_cast<float>(i / 4);
            // These are the positions of "iconSettings" and "iconPlay" in the array above, so
            // reordering the names means changing them too. The badge is made before the icon so
            // that the icon is drawn over it.
            if (i == 7 || i == 8) {
                // The white icons sit on a tinted button.
                engine::Image& b = Widgets::image(p, "Badge", sprite("circle"), Color{0.25f, 0.55f, 1.0f, 1});
                b.raycastTarget = false;
                at(b.gameObject(), {.x = x + 2, .y = y + 2, .w = 62, .h = 62});
            }
            picture(p, names[i], {.x = x, .y = y, .w = 66, .h = 66});
        }
    }

    void widgets(GameObject& canvas) {
        GameObject& p = panel(canvas, "WIDGETS", {.x = 1290, .y = 170, .w = 590, .h = 880});
        // Orange and grey below are copies of this look with only the tint changed, so a new
        // picture or text size set here reaches all three.
        Widgets::Look green{sprite("button"), sprite("buttonPressed"), {0.3f, 0.82f, 0.42f, 1}, Color::white(), 40};
        Widgets::Look orange = green;
        orange.color = {1.0f, 0.62f, 0.22f, 1};
        Widgets::Look grey = green;
        grey.color = {0.55f, 0.6f, 0.7f, 1};

        engine::Button& play = Widgets::button(p, "Play", "PLAY", green);
        at(play.gameObject(), {.x = 30, .y = 70, .w = 250, .h = 100});
        engine::Button& pressed = Widgets::button(p, "Pressed", "PRESSED", orange);
        at(pressed.gameObject(), {.x = 310, .y = 70, .w = 250, .h = 100});
        // Shown as it looks while held down.
        pressed.gameObject().getComponent<engine::Image>()->sprite = sprite("buttonPressed");
        // The caption is shifted to go with the pressed picture. This relies on Widgets::button
        // giving its caption object the name "Label".
        pressed.gameObject()
            .transform()
            .find("Label")
            ->gameObject()
            .getComponent<engine::RectTransform>()
            ->anchoredPosition = {0, -4};

        engine::Button& locked = Widgets::button(p, "Locked", "LOCKED", grey);
        at(locked.gameObject(), {.x = 30, .y = 186, .w = 250, .h = 100});
        locked.setInteractable(false);
        engine::Image& lock = Widgets::image(locked.gameObject(), "Lock", sprite("iconLock"));
        // Placed from the button's own corner, the lock overhangs it on purpose: 16 units above
        // the top, and 196 + 64 = 260 against a width of 250 on the right.
        at(lock.gameObject(), {.x = 196, .y = -16, .w = 64, .h = 64});
        lock.preserveAspect = true;
        engine::Button& close =
            Widgets::button(p, "Close", "BACK",
                            {sprite("button"), sprite("buttonPressed"), {0.9f, 0.3f, 0.35f, 1}, Color::white(), 40});
        close.cancel = true;
        at(close.gameObject(), {.x = 310, .y = 186, .w = 250, .h = 100});

        // The second entry, the pressed picture, is null for this look; the slider and the list
        // below do the same.
        Widgets::Look box{sprite("panel"), nullptr, {0.92f, 0.94f, 1.0f, 1}, Color::white(), 36};
        engine::Toggle& music = Widgets::toggle(p, "Music", "Music", box, sprite("circle"), {0.3f, 0.82f, 0.42f, 1},
                                                true);
        at(music.gameObject(), {.x = 34, .y = 310, .w = 250, .h = 76});
        engine::Toggle& effects = Widgets::toggle(p, "Effects", "Effects", box, sprite("circle"),
                                                  {0.3f, 0.82f, 0.42f, 1}, false);
        at(effects.gameObject(), {.x = 314, .y = 310, .w = 250, .h = 76});
        for (engine::Toggle* t : {&music, &effects}) {
            // The box is found by its name and passed over if there is no such child.
            if (auto* bg = t->gameObject().transform().find("Background"))
                bg->gameObject().getComponent<engine::Image>()->borderScale = 0.4f;
        }

        label(p, "Volume", {.x = 34, .y = 404, .w = 200, .h = 40}, 32, kSoft);
        engine::Slider& volume = Widgets::slider(p, "Volume",
                                                 {sprite("panel"), nullptr, {0.2f, 0.24f, 0.4f, 1}, Color::white(), 30},
                                                 {1.0f, 0.78f, 0.25f, 1}, sprite("joystickKnob"), 0.65f);
        at(volume.gameObject(), {.x = 200, .y = 404, .w = 356, .h = 44});
        volume.gameObject().getComponent<engine::Image>()->borderScale = 0.35f;
        // The fill sits two levels down, so the search takes a path. It gets a smaller border
        // scale than the track around it.
        if (auto* fill = volume.gameObject().transform().find("Fill Area/Fill"))
            fill->gameObject().getComponent<engine::Image>()->borderScale = 0.3f;

        engine::Text& score = label(p, "SCORE 12 480", {.x = 30, .y = 466, .w = 530, .h = 64}, 54,
                                    {1.0f, 0.92f, 0.4f, 1}, engine::Text::HorizontalAlign::Center);
        score.outlineWidth = 4.0f;
        score.outlineColor = {0.35f, 0.12f, 0.02f, 1};

        // A ranking list that scrolls.
        engine::ScrollView& list = Widgets::scrollView(p, "Ranking",
                                                       {sprite("panel"), nullptr, {0.04f, 0.05f, 0.12f, 0.9f}},
                                                       12 * 46.0f + 8);
        list.gameObject().getComponent<engine::Image>()->borderScale = 0.4f;
        at(list.gameObject(), {.x = 30, .y = 546, .w = 336, .h = 300});
        // Rows go under the content object, not the list itself, because the content is what
        // scrolls. Its height, 12 × 46 + 8 = 560, is more than the 300 shown. The last row ends at
        // 8 + 46 × 11 + 42 = 556, so the 12 in that height and the 12 in the loop must stay equal.
        GameObject& rows = list.content->gameObject();
        const char* ranks[] = {"1ST", "2ND", "3RD"};
        for (int i = 0; i < 12; ++i) {
            // The first three ranks are spelled out; index 3 gives "4TH" and index 11 gives
            // "12TH".
            const std::string rank = i < 3 ? ranks[i] : std::to_string(i + 1) + "TH";
            engine::Image& row = Widgets::image(rows, "Row", sprite("white"),
                                                i % 2 ? Color{1, 1, 1, 0.04f} : Color{1, 1, 1, 0.09f});
            at(row.gameObject(), {.anchor = Anchor::Top, .y = 8.0f + 46.0f * static_cast<float>(i), .w = 316, .h = 42});
            // The pivot in the middle of the top edge matches the Top anchor, so the row's offset
            // is measured to its upper edge.
            row.gameObject().getComponent<engine::RectTransform>()->pivot = {0.5f, 1.0f};
            label(row.gameObject(), rank, {.x = 12, .w = 70, .h = 42}, 24, i < 3 ? kHeading : kSoft);
            // The row's index is also used as a skin number, so the list can't have more rows than
            // there are skins.
            engine::Text& name = label(row.gameObject(), std::string(SkinPalette::skin(i).name),
                                       {.x = 84, .w = 130, .h = 42}, 22, kSoft);
            name.wrap = false;
            // Scores fall by 870 a row, from 15000 to 5430, which keeps them in the order of the
            // ranks.
            label(row.gameObject(), std::to_string(15000 - 870 * i), {.x = 200, .w = 104, .h = 42}, 24, Color::white(),
                  engine::Text::HorizontalAlign::Right);
        }

        // The on-screen joystick's pictures and the plain shapes.
        picture(p, "joystickBase", {.x = 384, .y = 556, .w = 180, .h = 180});
        // Centred on the base: both have their middle at x = 474, y = 646. A change to one
        // picture's size or place has to be carried over to the other.
        picture(p, "joystickKnob", {.x = 430, .y = 602, .w = 88, .h = 88});
        // The circle, the ring and the card share a row, with 8 units between them, and end at x =
        // 560 of the panel's 590.
        picture(p, "circle", {.x = 384, .y = 758, .w = 52, .h = 52}, {0.3f, 0.82f, 0.42f, 1});
        picture(p, "ring", {.x = 444, .y = 758, .w = 52, .h = 52}, {1.0f, 0.78f, 0.25f, 1});
        engine::Image& card = Widgets::image(p, "Card", sprite("panel"), {0.9f, 0.35f, 0.55f, 1});
        card.borderScale = 0.25f;
        at(card.gameObject(), {.x = 504, .y = 758, .w = 56, .h = 52});
    }

private:
    engine::Engine& e_;
};

}  // namespace

// The builder is gone when this returns, so whatever has to last lives in the engine's objects,
// such as the glider motion that world() adds.
void GalleryScene::build(engine::Engine& engine) {
    Builder b(engine);
    b.world();
    b.interface();
}
