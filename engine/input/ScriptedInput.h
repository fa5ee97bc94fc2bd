#pragma once
// Input from code, for tests and the autopilot: axes, buttons and the pointer set from code stay until
// changed, and a list of timed steps plays on top of them. Each step holds from its time (game seconds since
// the script started at the next sample) until the next step's; the last one holds until stopped.
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ScriptedInput : public InputSource {
public:
    struct Step {
        double at = 0.0;
        std::vector<std::pair<std::string, float>> axes;
        std::vector<std::string> buttons;  // held during the step
        std::optional<glm::vec2> pointer;  // pressed at this pixel during the step

        // The common step: steer and maybe sprint.
        static Step steer(double at, float horizontal, float vertical, bool sprint = false) {
            Step s{at, {{"Horizontal", horizontal}, {"Vertical", vertical}}, {}, std::nullopt};
            if (sprint) s.buttons.push_back("Jump");
            return s;
        }
    };

    explicit ScriptedInput(const Time& time) : time_(time) {}

    void setAxis(std::string name, float value);
    void setButton(std::string name, bool held);
    void setPointer(bool down, glm::vec2 positionInPixels);
    // Forgets what was set from code (the steps keep playing).
    void clear();

    // Steps in order of their times; replaces a script that is playing.
    void play(std::vector<Step> steps);
    void stop();
    bool isPlaying() const { return !steps_.empty(); }
    // The step in effect at the last sample, or -1.
    int currentStep() const { return current_; }

    void sample(Input& input) override;

private:
    const Time& time_;
    std::vector<std::pair<std::string, float>> axes_;
    std::vector<std::string> buttons_;
    std::optional<glm::vec2> pointerPosition_;
    bool pointerDown_ = false;
    std::vector<Step> steps_;
    std::optional<double> startedAt_;
    int current_ = -1;
};

}  // namespace engine
