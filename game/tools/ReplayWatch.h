#pragma once
// Watching a recorded match: the match played back as it played, at its own speed or 0.5×, 2×, 4×, paused and
// resumed, sought to any moment (a seek backwards plays the match again from its start, without drawing, up to
// that moment; a seek forward plays on), with its controls (ReplayControls) over it and a way back. The
// window's events are turned into these calls by the program; the watched match's own UI takes no live input.
//
// It serves the replay command's window and the game, which watches a recording in the window it plays in: the
// game's engine stands still meanwhile, and its static instance fields are set aside while the watch lives.
// Nothing here writes the player's records: a playback keeps its own, in memory.
#include "game/scenes/GameScenes.h"
#include "game/scenes/ReplayControls.h"
#include "game/tools/ReplayPlayback.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ReplayWatch {
public:
    static constexpr double kSeekStepSeconds = 10.0;
    // A slow machine never plays more than this many frames between two pictures; the rest is let go.
    static constexpr int kMostFramesPerPicture = 16;

    // Makes each playback (a seek backwards makes a new one); the default is a plain ReplayPlayback.
    using MakePlayback = std::function<std::unique_ptr<ReplayPlayback>(const ReplayFile&, const ReplayFrames&)>;

    // The file must be readable (ReplayFile::read, MatchPlayer::framesOf). title: what the controls call it.
    ReplayWatch(ReplayFile file, ReplayFrames frames, std::string title, float speed = 1.0f, MakePlayback make = {});
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    // Plays the frames that wallSeconds of watching (times the speed) are due, unless paused.
    void advance(double wallSeconds);
    void togglePause() { paused_ = !paused_; }
    void setSpeed(float speed);
    void seekToFrame(std::uint64_t frame);
    void seekToSeconds(double seconds);
    void seekBy(double by) { seekToSeconds(seconds() + by); }
    // The way back: the watch is over.
    void close() { closed_ = true; }
    // A click on the controls at this pixel of the screen; false when it hit none.
    bool click(glm::vec2 pixel);
    // Brings the controls up to date (before each picture).
    void show();

    bool closed() const { return closed_; }
    bool paused() const { return paused_; }
    float speed() const { return speed_; }
    // At the match's last picture: the last frame, or the one before it when the match ended by leaving for the
    // menu (whose scene a playback leaves empty), so the watch ends on the match and not on a blank screen.
    bool atEnd() const { return framesPlayed() >= lastShown(); }
    // Plays what is left, the frame that left the match too (the replay command's report needs all of them).
    void playOut();
    std::uint64_t lastShown() const { return lastShown(file_, frameCount()); }
    static std::uint64_t lastShown(const ReplayFile& file, std::uint64_t frames) {
        return file.ending == ReplayFile::Ending::Left && frames > 0 ? frames - 1 : frames;
    }
    std::uint64_t framesPlayed() const { return playback_->player().framesPlayed(); }
    std::uint64_t frameCount() const { return playback_->player().frameCount(); }
    double seconds() const { return ends_[framesPlayed()]; }
    double totalSeconds() const { return ends_.back(); }
    const ReplayFile& file() const { return file_; }
    ReplayPlayback& playback() { return *playback_; }
    engine::Engine& engine() { return playback_->engine(); }
    const ReplayControls& controls() const { return controls_; }

    // The wall-clock seconds each frame ends at, from the match's start.
    static std::vector<double> frameEnds(const ReplayFile& file, const ReplayFrames& frames);
    // The frame at which this many seconds of the match have gone by.
    static std::uint64_t frameAt(const std::vector<double>& ends, double seconds);
    // Puts the controls over a playback's match and shows where it is.
    static ReplayControls addControls(ReplayPlayback& playback, const std::vector<double>& ends,
                                      const std::string& title, bool paused, float speed);

private:
    void startPlayback();

    // The game's static fields go first and come back last: the playbacks' own are set and released between.
    GameScenes::Statics gameStatics_;
    ReplayFile file_;
    ReplayFrames frames_;
    std::string title_;
    MakePlayback make_;
    std::vector<double> ends_;
    std::unique_ptr<ReplayPlayback> playback_;
    ReplayControls controls_;
    bool paused_ = false;
    bool closed_ = false;
    float speed_ = 1.0f;
    double owed_ = 0.0;  // match seconds due to be played
};
