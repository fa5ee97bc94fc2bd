#pragma once
// A playback of the replay command: the match played back (ReplayPlayback) with the match tools that count and
// report as a --report run does.
#include "CommandLine.h"
#include "MatchTools.h"

#include "game/tools/ReplayPlayback.h"

#include <memory>

class ReplaySession : public ReplayPlayback {
public:
    ReplaySession(const ReplayFile& file, const ReplayFrames& frames, const LaunchOptions& tools, bool headless);
    ~ReplaySession() override;

    // Writes the --report file: the observer's last look when the recording ended with the program, else the
    // player's look at the match's last frame.
    bool writeReport();
    // Whether the match played out as recorded: the same report and the same hashes; else why not, in one line.
    bool matchesRecording(std::string& why) const;

private:
    std::unique_ptr<MatchTools> tools_;
};
