/*
 * Walks an object tree depth first and switches sprite renderers whose flag differs from the
 * wanted one, leaving the objects' own active flags alone.
 */
#include "game/arena/BehaviorUtils.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void BehaviorUtils::MakeVisible(engine::GameObject& obj, bool visible) {
    if (auto* renderer = obj.getComponent<engine::SpriteRenderer>(); renderer && renderer->enabled() != visible) {
        renderer->setEnabled(visible);
    }
    engine::Transform& t = obj.transform();
    for (int i = 0; i < t.childCount(); ++i) MakeVisible(t.child(i).gameObject(), visible);
}
