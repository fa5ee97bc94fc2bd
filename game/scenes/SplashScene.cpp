#include "game/scenes/SplashScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/frontend/LoadingPanelManger.h"
#include "game/frontend/SplashManager.h"
#include "game/scenes/DataAssets.h"
#include "game/scenes/HudStyle.h"

using enum Anchor;

namespace {

// A track that fades a graphic's alpha.
engine::FloatProperty alphaOf(engine::Graphic& graphic) {
    const auto ref = engine::Ref<engine::Graphic>::to(graphic);
    return engine::FloatProperty([ref](float a) {
        if (ref) ref->color.a = a;
    });
}

// A track that grows a widget from its centre, at its authored size times the value.
engine::FloatProperty scaleOf(engine::RectTransform& rect) {
    const auto ref = engine::Ref<engine::RectTransform>::to(rect);
    const glm::vec2 size = rect.sizeDelta;
    return engine::FloatProperty([ref, size](float s) {
        if (ref) ref->sizeDelta = size * s;
    });
}

}  // namespace

void SplashScene::build(engine::Engine& engine, DataAssets& assets) {
    // The holder through which the splash reaches the records; made first, so it is the scene's one holder.
    auto& holder = engine.createObject("LoadingPanel").addComponent<LoadingPanelManger>();
    holder.coins = &assets.coins;
    holder.skin = &assets.skinsGround;

    HudStyle style(engine);
    engine::GameObject& canvas = engine::Widgets::canvas(engine, "SplashCanvas");
    style.blocker(canvas, {0.03f, 0.04f, 0.09f, 1.0f});
    engine::Image& glow = style.picture(canvas, "Glow", "glow", {0.35f, 0.55f, 1.0f, 0.0f});
    HudStyle::at(glow.gameObject(), {.anchor = Centre, .y = -60, .w = 1100, .h = 1100});
    engine::Image& logo = style.picture(canvas, "Logo", "logo");
    engine::RectTransform& logoRect = HudStyle::at(logo.gameObject(), {.anchor = Centre, .y = -60, .w = 820, .h = 410});
    engine::Text& tagline = HudStyle::label(canvas, "Tagline", "EAT  ·  GROW  ·  OUTLAST", 40, HudStyle::kSoft);
    HudStyle::at(tagline.gameObject(), {.anchor = Centre, .y = 190, .w = 900, .h = 60});
    engine::Text& loading = HudStyle::label(canvas, "Loading", "LOADING", 30, HudStyle::kGold);
    HudStyle::at(loading.gameObject(), {.anchor = Bottom, .y = 90, .w = 600, .h = 50});

    // One second at speed 1. Everything shows before the clip's last third: the splash ends one second before
    // the stretched clip would.
    auto& animator = canvas.addComponent<engine::Animator>();
    animator.setSpeedParameter("Speed");
    engine::AnimationState& intro = animator.addState("Intro", 1.0f);
    intro.animate(alphaOf(logo), 0.0f, 1.0f, engine::Ease::OutQuad, 0.0f, 0.2f)
        .animate(scaleOf(logoRect), 0.6f, 1.0f, engine::Ease::OutBack, 0.0f, 0.3f)
        .animate(alphaOf(glow), 0.0f, 0.45f, engine::Ease::InOutSine, 0.1f, 0.4f)
        .animate(alphaOf(tagline), 0.0f, 1.0f, engine::Ease::OutQuad, 0.25f, 0.4f)
        .animate(alphaOf(loading), 0.0f, 1.0f, engine::Ease::InOutSine, 0.3f, 0.45f)
        .animate(alphaOf(loading), 1.0f, 0.3f, engine::Ease::InOutSine, 0.45f, 0.55f)
        .animate(alphaOf(loading), 0.3f, 1.0f, engine::Ease::InOutSine, 0.55f, 0.65f);
    logo.color.a = glow.color.a = tagline.color.a = loading.color.a = 0.0f;

    auto& splash = engine.createObject("SplashManager").addComponent<SplashManager>();
    splash.splashAnimator = engine::Ref<engine::Animator>::to(animator);
    splash.loadingTime = kLoadingTime;
}
