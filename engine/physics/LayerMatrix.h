#pragma once
// Which layers' trigger volumes may meet. By default every layer meets every layer.
#include <array>
#include <cstdint>

namespace engine {

class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    LayerMatrix() { masks_.fill(~0u); }

    void setCollision(int a, int b, bool meet) {
        if (!valid(a) || !valid(b)) return;
        if (meet) {
            masks_[a] |= 1u << b;
            masks_[b] |= 1u << a;
        } else {
            masks_[a] &= ~(1u << b);
            masks_[b] &= ~(1u << a);
        }
    }
    void ignoreAll() { masks_.fill(0u); }
    bool operator==(const LayerMatrix&) const = default;
    bool meets(int a, int b) const { return valid(a) && valid(b) && (masks_[a] >> b & 1u) != 0; }
    // The layers that meet this one, a bit each (none for a layer out of range).
    std::uint32_t meeting(int a) const { return valid(a) ? masks_[a] : 0u; }

private:
    static bool valid(int layer) { return layer >= 0 && layer < kLayers; }
    std::array<std::uint32_t, kLayers> masks_{};
};

}  // namespace engine
