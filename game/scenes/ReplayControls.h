#pragma once
// The bar a recorded match is watched with: BACK at the top left, REPLAY and the match's name at the top, and
// along the bottom the pause button, the speeds (0.5×, 1×, 2×, 4×), the seek bar with a mark at each new life,
// and the time. It is a
// canvas of its own over the match and outlives the match's scene loads; the viewer that builds it reads the
// presses itself (a recorded match's UI takes no live input), so its buttons carry no handlers.
#include <array>
#include <string>
#include <vector>

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

struct ReplayControls {
    static constexpr std::array<float, 4> kSpeeds{0.5f, 1.0f, 2.0f, 4.0f};

    engine::GameObject* root = nullptr;
    engine::Button* back = nullptr;
    engine::Button* pause = nullptr;
    engine::Text* pauseLabel = nullptr;
    std::array<engine::Button*, 4> speeds{};
    engine::Slider* seek = nullptr;
    engine::RectTransform* seekArea = nullptr;
    engine::Text* time = nullptr;
    engine::Text* status = nullptr;

    // lifeStarts: where each life begins, as fractions of the match (0 to 1).
    static ReplayControls build(engine::Engine& engine, const std::string& title, const std::vector<float>& lifeStarts);
    // Shows the state: playing or paused, the speed chosen, where the match is.
    void show(bool paused, float speed, double seconds, double totalSeconds, const std::string& statusText) const;
};
