/*
 * Builds the collection screen: a dialog with a skin list and a ground list under two tabs, and an
 * unlock panel over them. The cards' buttons are wired to components placed on the lists, and the
 * menu gets links to the panels, tabs and texts it has to switch. Everything starts hidden.
 * build() returns a function that opens the screen on its skins tab, whatever tab was open before.
 */
#include "game/scenes/SkinCollectionScreen.h"

#include "engine/core/GameObject.h"
#include "game/art/GroundArt.h"
#include "game/art/SkinPalette.h"
#include "game/food/isCoinButton.h"
#include "game/frontend/DynamicScrollable.h"
#include "game/frontend/Item.h"
#include "game/frontend/ItemManager.h"
#include "game/frontend/Lockers.h"
#include "game/frontend/MainMenuGUI.h"
#include "game/frontend/SkinCollection.h"
#include "game/frontend/SkinPreview.h"
#include "game/frontend/coinsUpdate.h"
#include "game/frontend/scrollerGroundSelection.h"
#include "game/frontend/scrollerSkinSelection.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/MenuStyle.h"

#include <array>
#include <string>

using engine::GameObject;
using Item = Vellamor::Sandbox::Item;
using enum Anchor;

namespace {

using SkinHandler = void (Item::*)();
// Indexed by card number: entry i is the handler for skin i. The list below reads one entry per
// card, so scrollerSkinSelection::maxIndicators must not pass 15, and a new skin needs a new entry
// here.
constexpr std::array<SkinHandler, 15> kChoose{&Item::skin0,  &Item::skin1,  &Item::skin2,  &Item::skin3,
                                              &Item::skin4,  &Item::skin5,  &Item::skin6,  &Item::skin7,
                                              &Item::skin8,  &Item::skin9,  &Item::skin10, &Item::skin11,
                                              &Item::skin12, &Item::skin13, &Item::skin14};
// Indexed by ground number. Too many names will not compile, but too few would leave null pointers
// at the end, so a new ground needs its name here.
constexpr const char* kGroundNames[GroundArt::count] = {"HEX GRID", "STONE", "MEADOW", "STARFIELD"};
constexpr engine::Color kCard{0.14f, 0.18f, 0.34f, 1.0f};

// A selection ring over a card, hidden until its entry is chosen.
GameObject& indicator(const HudStyle& hud, GameObject& card, float size) {
    engine::Image& ring = hud.picture(card, "Selected", "ring", HudStyle::kGold);
    HudStyle::at(ring.gameObject(), {.anchor = Centre, .w = size, .h = size});
    ring.gameObject().setActive(false);
    return ring.gameObject();
}

// The skin list: card i is named "i"; its child 0 is the picture, child 1 the lock sign, child 2 the ring.
GameObject& skinList(const MenuStyle& style, GameObject& parent, MainMenuGUI& menu, GameObject& menuObject,
                     DataAssets& assets) {
    const HudStyle& hud = style.hud;
    GameObject& panel = engine::Widgets::empty(parent, "SkinsPanel");
    HudStyle::at(panel, {.anchor = Top, .y = 250, .w = 1740, .h = 660});
    // The settings screen copies this link when it is built, so this list has to be made first.
    menu.skinsPanelNew = panel.ref();

    auto& selection = panel.addComponent<scrollerSkinSelection>();
    selection.skinGroundvalue = &assets.skinsGround;
    selection.mainMenuGUI = menuObject.ref();
    // One Item serves the whole list; the cards differ in which of its methods they call.
    auto& item = engine::Widgets::empty(panel, "Item").addComponent<Item>();
    item.skingGroundManage = &assets.skinsGround;
    panel.addComponent<Vellamor::Sandbox::ItemManager>().items = {engine::Ref<Item>::to(item)};
    auto& lockers = panel.addComponent<Lockers>();

    engine::ScrollView& scroll = engine::Widgets::scrollView(panel, "SkinScroll",
                                                             {nullptr, nullptr, engine::Color::clear()}, 620);
    engine::Widgets::fill(scroll.gameObject());
    scroll.gameObject().addComponent<Vellamor::Sandbox::DynamicScrollable>();
    // The cards go into the scrolled content, not the panel, so that they move with it.
    GameObject& content = scroll.content->gameObject();

    // One card per unlocked flag; the last skin the art has is worn by computer snakes only.
    for (int i = 0; i < scrollerSkinSelection::maxIndicators; ++i) {
        // Seven cards to a row, each 230 wide with 16 between; the last column ends at 1716,
        // inside the panel's 1740. Card 9 is in column 2 of row 1, at x = 10 + 492 = 502 and y =
        // 10 + 310 = 320.
        const float x = 10.0f + 246.0f * static_cast<float>(i % 7);
        // The whole-number division gives the row and has to happen before the cast to float.
        const float y = 10.0f + 310.0f * static_cast<float>(i / 7);
        engine::Image& back = hud.panel(content, "Card" + std::to_string(i), kCard);
        HudStyle::at(back.gameObject(), {.anchor = TopLeft, .x = x, .y = y, .w = 230, .h = 296});
        HudStyle::at(HudStyle::label(back.gameObject(), "Name", std::string(SkinPalette::skin(i).name), 30,
                                     HudStyle::kSoft)
                         .gameObject(),
                     {.anchor = Bottom, .y = 12, .w = 220, .h = 44});

        engine::Button& button = hud.button(back.gameObject(), std::to_string(i), "", {0.2f, 0.25f, 0.45f, 1.0f});
        HudStyle::at(button.gameObject(), {.anchor = Top, .y = 12, .w = 206, .h = 220});
        // A press on an unlocked card goes both to the item's method for this skin and to the
        // selection. Picture, lock and ring are then added to this button in that order, which is
        // what fixes their child numbers; something new belongs after them.
        HudStyle::wire(button, item, kChoose[static_cast<std::size_t>(i)]);
        HudStyle::wire(button, selection, &scrollerSkinSelection::turnOffAll);

        // Child 0: a short body behind the head.
        GameObject& picture = engine::Widgets::empty(button.gameObject(), "Picture");
        engine::Widgets::fill(picture);
        const std::string body = "body" + std::to_string(i);
        // Drawn from the tail forward so that each piece overlaps the one behind it: k = 3, 2, 1
        // gives y = 72, 38, 4, and the head at -40 comes last, on top. A positive y is below the
        // centre.
        for (int k = 3; k >= 1; --k) {
            HudStyle::at(hud.picture(picture, "Body" + std::to_string(k), body).gameObject(),
                         {.anchor = Centre, .y = -30 + 34.0f * static_cast<float>(k), .w = 96, .h = 96});
        }
        HudStyle::at(hud.picture(picture, "Head", "head" + std::to_string(i)).gameObject(),
                     {.anchor = Centre, .y = -40, .w = 130, .h = 130});

        // Child 1: the lock sign, a veil with a price that opens the unlock panel. The veil is light enough that
        // the skin shows, dimmed, behind the lock; the lock keeps to the card's lower half, clear of the head.
        engine::Button& lock = hud.button(button.gameObject(), "Lock", "", {0.02f, 0.03f, 0.08f, 0.45f});
        // The lock covers the whole button, so while it is active it takes the press and the skin
        // beneath cannot be chosen.
        engine::Widgets::fill(lock.gameObject());
        HudStyle::at(hud.picture(lock.gameObject(), "Icon", "iconLock").gameObject(),
                     {.anchor = Centre, .y = 28, .w = 72, .h = 72});
        // The price is plain text here. The same 1000 is written again in the information line
        // below and on the unlock panel's coin button, and the three have to be changed together.
        engine::Text& price = HudStyle::label(lock.gameObject(), "Price", "1000", 34, HudStyle::kGold);
        price.outlineWidth = 3.0f;
        price.outlineColor = {0.12f, 0.06f, 0.0f, 1.0f};
        HudStyle::at(price.gameObject(), {.anchor = Centre, .y = 84, .w = 200, .h = 44});
        // The same two handlers serve every lock, and no card number is bound here, unlike the
        // table of handlers used for choosing.
        HudStyle::wire(lock, selection, &scrollerSkinSelection::turnOnSelectedInteractable);
        HudStyle::wire(lock, lockers, &Lockers::lockerbutton);

        // Child 2: the selection ring.
        selection.setOfIndicators.push_back(indicator(hud, button.gameObject(), 200).ref());
    }

    // The three texts hang below the panel: from a bottom anchor, y = -40 moves them 40 past its
    // edge, to 910 to 950 in a dialog 1020 high. Steps of 560 with a width of 540 keep them 20
    // apart.
    engine::Text& header = HudStyle::label(panel, "Header", "", 30, HudStyle::kGold);
    HudStyle::at(header.gameObject(), {.anchor = Bottom, .x = -560, .y = -40, .w = 540, .h = 40});
    engine::Text& title = HudStyle::label(panel, "Info", "", 30, HudStyle::kSoft);
    HudStyle::at(title.gameObject(), {.anchor = Bottom, .y = -40, .w = 540, .h = 40});
    engine::Text& duration = HudStyle::label(panel, "Duration", "", 30, HudStyle::kSoft);
    HudStyle::at(duration.gameObject(), {.anchor = Bottom, .x = 560, .y = -40, .w = 540, .h = 40});
    item.header = engine::Ref<engine::Text>::to(header);
    item.title = engine::Ref<engine::Text>::to(title);
    item.duration = engine::Ref<engine::Text>::to(duration);
    item.SetInformation("TAP A SKIN TO WEAR IT", "LOCKED: 1000 COINS OR AN AD", "YOURS FOR GOOD");
    // Both lists start hidden; the menu's methods bring one up when a tab or the skins button is
    // pressed.
    panel.setActive(false);
    return panel;
}

// Built like the skin list, but flat: the cards lie right on the panel without a scroll view, and
// they have no lock.
GameObject& groundList(const MenuStyle& style, GameObject& parent, DataAssets& assets) {
    const HudStyle& hud = style.hud;
    GameObject& panel = engine::Widgets::empty(parent, "GroundPanel");
    HudStyle::at(panel, {.anchor = Top, .y = 250, .w = 1740, .h = 660});
    auto& grounds = panel.addComponent<scrollerGroundSelection>();
    grounds.skinGroundvalue = &assets.skinsGround;
    for (int i = 0; i < GroundArt::count; ++i) {
        // Cards of 400 with 30 between them: they start at 30, 460, 890 and 1320, and the fourth
        // ends at 1720 of 1740. A fifth would not fit in this row.
        const float x = 30.0f + 430.0f * static_cast<float>(i);
        engine::Image& back = hud.panel(panel, "Card" + std::to_string(i), kCard);
        HudStyle::at(back.gameObject(), {.anchor = TopLeft, .x = x, .y = 60, .w = 400, .h = 500});
        HudStyle::at(HudStyle::label(back.gameObject(), "Name", kGroundNames[i], 34, HudStyle::kSoft).gameObject(),
                     {.anchor = Bottom, .y = 24, .w = 380, .h = 50});
        // The chosen ground is framed: a gold plate behind its picture.
        engine::Image& frame = engine::Widgets::image(back.gameObject(), "Selected", hud.sprite("white"),
                                                      HudStyle::kGold);
        // The plate is larger than the button over it, and its rim must not catch presses.
        frame.raycastTarget = false;
        // The plate is 384 square and starts at 8, the picture 360 square at 20, so 12 of gold
        // shows on each side. It has to be made before the button to lie behind it.
        HudStyle::at(frame.gameObject(), {.anchor = Top, .y = 8, .w = 384, .h = 384});
        frame.gameObject().setActive(false);
        // Added in ground order, so the place in this list is the ground's number.
        grounds.setOfIndicators.push_back(frame.gameObject().ref());
        engine::Button& button = style.hud.button(back.gameObject(), std::to_string(i), "", engine::Color::white());
        // The ground's picture replaces the button's own face; the white given above leaves its
        // colours as they are.
        button.gameObject().getComponent<engine::Image>()->sprite = hud.sprite("ground" + std::to_string(i));
        HudStyle::at(button.gameObject(), {.anchor = Top, .y = 20, .w = 360, .h = 360});
        // The handler is the same for each ground and gets no number here. The number is in the
        // button's name, "0" for the first, so the name should not be changed without checking the
        // handler.
        HudStyle::wire(button, grounds, &scrollerGroundSelection::turnOffAll);
    }
    panel.setActive(false);
    return panel;
}

// The unlock panel over the collection: for 1000 coins, or for a rewarded advertisement.
GameObject& unlocker(const MenuStyle& style, GameObject& parent, MainMenuGUI& menu, DataAssets& assets) {
    const HudStyle& hud = style.hud;
    // The layer is made inside the collection's own layer, so it disappears with it when the
    // collection closes.
    GameObject& layer = style.screen(parent, "SkinUnlocker");
    GameObject& box = style.dialog(layer, "Box", "UNLOCK SKIN", {.anchor = Centre, .w = 980, .h = 740});

    // The skin on offer, as its card shows it unlocked, with its name beside.
    GameObject& preview = engine::Widgets::empty(box, "Preview");
    HudStyle::at(preview, {.anchor = Top, .y = 120, .w = 560, .h = 250});
    auto& shown = preview.addComponent<SkinPreview>();
    // The preview keeps the address of the skin record, so the assets have to outlive the screen.
    shown.record = &assets.skinsGround;
    // The loop runs from the tail so that the nearer pieces cover the farther ones, at y = 80, 40
    // and 0. It also sets the order of the list: body[0] is the tail end and body[2] the piece
    // next to the head.
    for (int k = 3; k >= 1; --k) {
        engine::Image& segment = hud.picture(preview, "Body" + std::to_string(k), "body0");
        HudStyle::at(segment.gameObject(),
                     {.anchor = Centre, .x = -120, .y = -40 + 40.0f * static_cast<float>(k), .w = 110, .h = 110});
        shown.body.push_back(engine::Ref<engine::Image>::to(segment));
    }
    engine::Image& head = hud.picture(preview, "Head", "head0");
    HudStyle::at(head.gameObject(), {.anchor = Centre, .x = -120, .y = -40, .w = 150, .h = 150});
    // The preview component gets the images and the name's text to work on; the sprites of skin 0
    // and the blank name are just what they start with.
    shown.head = engine::Ref<engine::Image>::to(head);
    engine::Text& skinName = HudStyle::label(preview, "SkinName", "", 52, HudStyle::kGold,
                                             engine::Text::HorizontalAlign::Left);
    HudStyle::at(skinName.gameObject(), {.anchor = Centre, .x = 150, .w = 300, .h = 70});
    shown.name = engine::Ref<engine::Text>::to(skinName);

    HudStyle::at(HudStyle::label(box, "Text", "Unlock this skin for good:", 38, HudStyle::kSoft).gameObject(),
                 {.anchor = Top, .y = 390, .w = 860, .h = 56});
    // The blanks before the text make room for the coin, which covers 40 to 110 from the button's
    // left edge. The button below does the same for its play sign.
    engine::Button& coins = hud.button(box, SkinCollectionScreen::kCoinUnlockButton, "    1000", HudStyle::kOrange,
                                       52.0f);
    coins.gameObject().addComponent<isCoinButton>();
    HudStyle::at(coins.gameObject(), {.anchor = TopLeft, .x = 80, .y = 480, .w = 380, .h = 150});
    HudStyle::at(hud.picture(coins.gameObject(), "Coin", "iconCoin").gameObject(),
                 {.anchor = TopLeft, .x = 40, .y = 40, .w = 70, .h = 70});
    HudStyle::wire(coins, menu, &MainMenuGUI::buttonClickCoin);
    engine::Button& ad = hud.button(box, SkinCollectionScreen::kAdUnlockButton, "    FREE", HudStyle::kGreen, 52.0f);
    // Anchored at the right, so x counts inward from that side. In a box 980 wide the coin button
    // covers 80 to 460 and this one 520 to 900.
    HudStyle::at(ad.gameObject(), {.anchor = TopRight, .x = 80, .y = 480, .w = 380, .h = 150});
    HudStyle::at(hud.picture(ad.gameObject(), "Play", "iconPlay").gameObject(),
                 {.anchor = TopLeft, .x = 40, .y = 40, .w = 70, .h = 70});
    HudStyle::wire(ad, menu, &MainMenuGUI::buttonClickAd);
    HudStyle::at(HudStyle::label(box, "AdHint", "watch an ad", 26, HudStyle::kSoft).gameObject(),
                 {.anchor = TopRight, .x = 80, .y = 640, .w = 380, .h = 36});
    HudStyle::wire(style.closeButton(box, "UnlockClose"), menu, &MainMenuGUI::selfCloseAdCoinOpener);
    layer.setActive(false);
    // The menu needs this link to reach the panel, which is hidden by now and has no other way in
    // from here.
    menu.skinUnlocker = layer.ref();
    return layer;
}

// A tab: a plate that names it, under a button of the same size that hides itself while its tab is open.
engine::Button& tab(const MenuStyle& style, GameObject& parent, const std::string& name, const std::string& text,
                    float x) {
    engine::Image& plate = style.hud.panel(parent, name + "Plate", HudStyle::kGold);
    HudStyle::at(plate.gameObject(), {.anchor = Top, .x = x, .y = 130, .w = 340, .h = 96});
    HudStyle::at(HudStyle::label(plate.gameObject(), "Label", text, 42, {0.2f, 0.1f, 0.02f, 1.0f}).gameObject(),
                 {.anchor = Centre, .w = 320, .h = 90});
    // Made after the plate and with the same rectangle, so it covers it fully. Hiding the button
    // uncovers the gold plate, and showing it again marks the tab as closed.
    engine::Button& button = style.hud.button(parent, name, text, HudStyle::kPanel, 42.0f);
    HudStyle::at(button.gameObject(), {.anchor = Top, .x = x, .y = 130, .w = 340, .h = 96});
    return button;
}

}  // namespace

// The menu has to hold its main canvas already, since the link is copied below. Addresses of parts
// of the assets are stored in components, so the assets must live as long as the screen. The
// caller has to keep the returned function and call it to open the screen.
std::function<void()> SkinCollectionScreen::build(const MenuStyle& style, GameObject& canvas, MainMenuGUI& menu,
                                                  GameObject& menuObject, DataAssets& assets) {
    GameObject& layer = style.screen(canvas, "SkinCollection");
    menu.skinCollectionCanvas = layer.ref();
    GameObject& dialog = style.dialog(layer, "Collection", "COLLECTION", {.anchor = Centre, .w = 1820, .h = 1020});

    engine::Text& balance = style.coinBadge(dialog, "Coins", {.anchor = TopLeft, .x = 36, .y = 26, .w = 300, .h = 88});
    // The menu and the counter below both hold this same text.
    menu.coinsSkinsMenu = engine::Ref<engine::Text>::to(balance);
    // The badge follows the balance at once, also after a purchase made on this screen.
    auto& counter = balance.gameObject().transform().parent()->gameObject().addComponent<coinsUpdate>();
    counter.coinsCountMain = engine::Ref<engine::Text>::to(balance);
    counter.totalCoinsScript = &assets.coins;

    GameObject& skins = skinList(style, dialog, menu, menuObject, assets);
    GameObject& grounds = groundList(style, dialog, assets);
    engine::Button& skinsTab = tab(style, dialog, "SkinsTab", "SKINS", -190);
    engine::Button& groundsTab = tab(style, dialog, "ArenasTab", "ARENAS", 190);
    // Two lists in step: index 0 is the skins tab and its panel, index 1 the arenas tab and its
    // panel. A new tab has to be added to both at the same place.
    menu.buttonSet = {skinsTab.gameObject().ref(), groundsTab.gameObject().ref()};
    menu.panelSet = {skins.ref(), grounds.ref()};
    // The listeners and the returned function hold this Ref, not the reference passed in, and test
    // it, so a press after the menu is gone does nothing.
    const auto menuRef = engine::Ref<MainMenuGUI>::to(menu);
    // Each tab hands the menu its own panel; the switching of panels and buttons is left to the
    // menu.
    skinsTab.onClick.addListener([menuRef, panel = skins.ref()] {
        if (menuRef) menuRef->aturnOnOff(panel);
    });
    groundsTab.onClick.addListener([menuRef, panel = grounds.ref()] {
        if (menuRef) menuRef->aturnOnOff(panel);
    });

    // Beside the screen it closes, not on it: a Ref to its own object would keep the screen for ever.
    auto& back = engine::Widgets::empty(canvas, "SkinCollectionBack").addComponent<SkinCollection>();
    // Copied now, so a later change of the menu's link would not reach the way back.
    back.mainMenuCanvas = menu.mainMenuCanvas;
    back.skinCollectionCanvas = engine::Ref<engine::GameObject>::to(layer);
    engine::Button& close = style.closeButton(dialog, "CollectionClose");
    HudStyle::wire(close, back, &SkinCollection::back);

    // Comes after the dialog, so that the unlock panel lies over the cards.
    unlocker(style, layer, menu, assets);
    layer.setActive(false);

    // The menu's skins button: the collection on its skins tab, the ground list put away.
    return [menuRef, groundsPanel = grounds.ref(), skinsTabObject = skinsTab.gameObject().ref(),
            groundsTabObject = groundsTab.gameObject().ref()] {
        // Without the menu nothing is touched, not even the tabs.
        if (!menuRef) return;
        menuRef->onSkins();
        // The arenas tab may still be open from the last visit, so its panel is hidden and its
        // button shown again, while the skins button is hidden to uncover its plate. These objects
        // are tested one by one, since each may have been destroyed.
        if (groundsPanel) groundsPanel->setActive(false);
        if (groundsTabObject) groundsTabObject->setActive(true);
        if (skinsTabObject) skinsTabObject->setActive(false);
        // Called last, when the ground list is already away, so the two lists are not left showing
        // together.
        menuRef->openSkinsPanel();
    };
}
