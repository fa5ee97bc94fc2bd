#pragma once
// Watching a recorded match in the window: the match drawn as it played, at its own speed or 0.5×, 2×, 4×,
// paused and resumed, and sought to any moment (a seek backwards plays the match again from its start, without
// drawing, up to that moment; a seek forward plays on). The controls are ReplayControls; the presses on them
// are read here, since the recorded match's own UI takes no live input.
#include "ReplaySession.h"

#include "game/scenes/ReplayControls.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

class ReplayViewer {
public:
    struct Options {
        std::filesystem::path report;
        std::filesystem::path screenshot;
        std::optional<double> atSeconds;
        std::optional<glm::ivec2> window;
        float speed = 1.0f;
    };

    ReplayViewer(const ReplayFile& file, const ReplayFrames& frames, Options options, std::string name);
    int run();

    // The frame at which this many seconds of the match have gone by.
    static std::uint64_t frameAt(const ReplayFile& file, const ReplayFrames& frames, double seconds);
    // The wall-clock seconds each frame ends at, from the match's start.
    static std::vector<double> frameEnds(const ReplayFile& file, const ReplayFrames& frames);
    // Puts the controls over a session's match and shows where it is.
    static ReplayControls addControls(ReplaySession& session, const ReplayFile& file, const ReplayFrames& frames,
                                      const std::string& name, bool paused, float speed);

private:
    void startSession();
    void seekTo(std::uint64_t frame);
    void click(glm::vec2 pixel);
    void key(const SDL_Event& event);
    double now() const;

    const ReplayFile& file_;
    const ReplayFrames& frames_;
    Options options_;
    std::string name_;
    std::vector<double> ends_;
    LaunchOptions tools_;
    std::unique_ptr<ReplaySession> session_;
    ReplayControls controls_;
    bool paused_ = false;
    bool quit_ = false;
    float speed_ = 1.0f;
    double owed_ = 0.0;  // match seconds due to be played
};
