#pragma once
// A designer-set list of the skin buttons' Item components, kept for the scene data; it does nothing itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frontend/Item.h"

#include <vector>

namespace Vellamor::Sandbox {

class ItemManager : public engine::Component {
public:
    std::vector<engine::Ref<Item>> items;
};

}  // namespace Vellamor::Sandbox
