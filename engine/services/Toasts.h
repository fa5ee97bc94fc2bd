#pragma once
// The toast overlay's state: one short text over the screen for some seconds, optionally tinted.
// The newest toast replaces the one showing. The drawing layer reads current(); headless runs keep the state.
#include "engine/render/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Toasts {
public:
    struct Toast {
        std::string text;
        double shownAt = 0.0;  // wall-clock seconds since start
        double seconds = 2.0;
        std::optional<Color> color;
    };

    void show(std::string text, double seconds, std::optional<Color> color = std::nullopt);
    // The toast on screen now, if any.
    const Toast* current() const;
    // The toasts shown so far in this run, oldest first, at most the last kHistoryLength (tests read it).
    const std::vector<std::string>& history() const { return history_; }
    static constexpr std::size_t kHistoryLength = 64;

    // The engine's frame passes the wall clock on so that a toast ends after its seconds.
    void setNow(double wallSeconds) { now_ = wallSeconds; }

private:
    std::optional<Toast> showing_;
    std::vector<std::string> history_;
    double now_ = 0.0;
};

}  // namespace engine
