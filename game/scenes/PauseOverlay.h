#pragma once
// The pause screen (hidden while playing): the match dimmed behind "PAUSED", with resume and leave buttons.
namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class MatchPause;

class PauseOverlay {
public:
    static engine::GameObject& build(engine::Engine& engine, MatchPause& pause);
};
