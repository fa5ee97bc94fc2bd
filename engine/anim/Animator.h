#pragma once
// Named bool and float parameters that drive an object's animation state machine.
#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Animator : public Component {
public:
    void setBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    bool getBool(std::string_view name) const {
        auto it = bools_.find(std::string(name));
        return it != bools_.end() && it->second;
    }
    void setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float getFloat(std::string_view name) const {
        auto it = floats_.find(std::string(name));
        return it == floats_.end() ? 0.0f : it->second;
    }

private:
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, float> floats_;
};

}  // namespace engine
