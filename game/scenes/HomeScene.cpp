/*
 * Assembles the menu scene and ties its parts together through the MainMenuGUI component. That
 * component comes first because the screen builders take it by reference; the empty main panel
 * follows, then the screens, and only then the main panel's contents. Two results travel between
 * builders: the function that opens the skin collection goes into the main panel, and the
 * calendar's close button is wired to the coin counter the panel returns. The components keep
 * addresses of members of DataAssets, so that object has to live as long as they do.
 */
#include "game/scenes/HomeScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/frontend/MainMenuGUI.h"
#include "game/frontend/RateManager.h"
#include "game/frontend/coinsUpdate.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/GiftCalendarPanel.h"
#include "game/scenes/LoaderOverlay.h"
#include "game/scenes/MainMenuPanel.h"
#include "game/scenes/MenuBackdrop.h"
#include "game/scenes/MenuInfoPanels.h"
#include "game/scenes/MenuStyle.h"
#include "game/scenes/SettingsScreen.h"
#include "game/scenes/SettingsSetup.h"
#include "game/scenes/SkinCollectionScreen.h"
#include "game/settings/adMobAdsScript.h"

void HomeScene::build(engine::Engine& engine, DataAssets& assets) {
    SettingsSetup::ensureForMatch(engine, assets);
    MenuBackdrop::build(engine, assets.skinsGround.groundValue);

    engine::GameObject& menuObject = engine.createObject("MainMenu");
    auto& menu = menuObject.addComponent<MainMenuGUI>();
    menu.coinManage = &assets.coins;
    menu.skinsGround = &assets.skinsGround;
    menu.skinGroundManage = &assets.skinsGround;

    auto& rate = engine.createObject("RateManager").addComponent<RateManager>();
    rate.androidAppStoreUrl = engine.deployment().gameStorePage;
    rate.iOSAppStoreUrl = engine.deployment().gameStorePage;

    MenuStyle style(engine);
    engine::GameObject& canvas = engine::Widgets::canvas(engine, "HomeCanvas");
    // The main menu's panel first: it lies under every screen, and every screen closes back to it.
    engine::GameObject& mainPanel = engine::Widgets::empty(canvas, "MainMenuCanvas");
    engine::Widgets::fill(mainPanel);
    menu.mainMenuCanvas = mainPanel.ref();

    std::function<void()> openSkins = SkinCollectionScreen::build(style, canvas, menu, menuObject, assets);
    engine::Button& giftsClose = GiftCalendarPanel::build(style, canvas, menu, assets);
    MenuInfoPanels::ranking(style, canvas, menu, assets.replays);
    MenuInfoPanels::rules(style, canvas, menu);
    MenuInfoPanels::freeCoins(style, canvas, menu);
    MenuInfoPanels::profile(style, canvas, menu, assets.replays);
    MenuInfoPanels::rewards(style, canvas, menu);
    SettingsScreen::build(style, canvas, menu, rate);
    // MainMenuPanel::build tests menu.dailyGiftInstance once, while it wires its buttons, so
    // whatever sets that field has to run before this call. openSkins is moved from here and must
    // not be used afterwards.
    coinsUpdate& mainCoins = MainMenuPanel::build(style, mainPanel, menu, assets, std::move(openSkins));
    // The main balance follows the gifts claimed once the calendar closes.
    HudStyle::wire(giftsClose, mainCoins, &coinsUpdate::coinsUpdater);

    // The black cover a match starts behind, under the loader.
    engine::GameObject& cover = engine::Widgets::canvas(engine, "DummyBlack", 29);
    style.hud.blocker(cover, engine::Color::black());
    menu.dummyBlack = cover.ref();
    const LoaderOverlay::Parts loader = LoaderOverlay::build(engine);
    menu.loaderCanvas = loader.canvas->ref();
    menu.progBar = loader.progressBar->ref();

    auto& ads = engine.createObject("AdsManager").addComponent<adMobAdsScript>(engine.deployment());
    // The link goes both ways. menu.admanager is assigned only at the end of build, so the screen
    // builders above cannot count on it.
    ads.mainMenu = engine::Ref<MainMenuGUI>::to(menu);
    ads.records = &assets.coins;
    menu.admanager = engine::Ref<adMobAdsScript>::to(ads);
}
