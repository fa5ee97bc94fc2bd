#pragma once
// A grouped food: a parent object whose children are food items, handed back and brought back as one. Its
// presence on an object is what marks that object as a group for the food pool's hand-back rule.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

class GroupedFood : public engine::Behaviour {
public:
    // The member items of the group (designer-set; five empty slots until the template fills them).
    std::vector<engine::Ref<engine::GameObject>> spritesFood = std::vector<engine::Ref<engine::GameObject>>(5);

    // The members' places in the group, as the template laid them out, are taken on creation.
    void awake() override;
    // A group that comes back is laid out again: a member pulled into a head before the group was handed back
    // would otherwise stay where the pull left it, far from its group.
    void onEnable() override;

private:
    std::vector<glm::vec3> layout_;
};
