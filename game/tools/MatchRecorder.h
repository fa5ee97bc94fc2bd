#pragma once
// Records every match of a run, from the match scene's build to leaving it (respawns are further lives of the
// same recording), into the data folder's replays/ folder: the state the match started from (ReplayStart), then
// per frame the wall clock's step and the input as the game saw it (axes, buttons, pointer, a pause the window
// asked for, the controls pressed, the advertising stand-in's fill decisions), a hash of the game's state every
// second, and the match's report at its end. A failed write is one error line; the game goes on.
//
// It is a frame tap, not a behaviour: it takes no part in the frame's updates, so recording changes nothing in
// how a match plays. Set it up before the first scene is built, so a match the run starts in is recorded whole.
#include "engine/core/Event.h"
#include "engine/core/FrameTap.h"
#include "game/tools/ReplayFile.h"
#include "game/tools/ReplayFolder.h"
#include "game/tools/ReplayFrames.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Selectable;
}  // namespace engine

struct DataAssets;

class MatchRecorder : public engine::FrameTap {
public:
    static constexpr const char* kMatchScene = "GameScene";
    static constexpr std::uint64_t kFramesPerHash = 60;

    MatchRecorder(engine::Engine& engine, DataAssets& assets, std::filesystem::path replaysFolder);
    ~MatchRecorder() override;
    MatchRecorder(const MatchRecorder&) = delete;
    MatchRecorder& operator=(const MatchRecorder&) = delete;

    bool recording() const { return active_; }
    // The file the last finished match went to (nullopt before the first, or when it could not be written).
    const std::optional<std::filesystem::path>& lastSaved() const { return lastSaved_; }
    // Called with every file written (the game over's WATCH button plays the match just recorded).
    std::function<void(const std::filesystem::path&)> saved;
    // The game's state as one number, noted every kFramesPerHash frames so a playback can tell where it parted
    // from the match (none: no hashes are noted).
    std::function<std::uint64_t()> stateHash;
    // The size of the last recording written, in bytes.
    std::size_t lastSize() const { return lastSize_; }

    // Keeps the match so far, at the end of this frame, under the name its whole recording will replace when it
    // ends (the game over's WATCH plays it while the match waits); done hears the file, or nullopt and why not.
    // False, with nothing kept, when no match is being recorded.
    using SavedSoFar = std::function<void(const std::optional<std::filesystem::path>& file, const std::string& error)>;
    bool saveSoFar(SavedSoFar done);

    void inputHandled() override;
    void updatesDone() override;
    void beforeRemovals() override;
    void frameEnded() override;

private:
    void sceneBuilding(const std::string& name);
    void begin();
    void finish(ReplayFile::Ending ending);
    void writeInput();
    void notePoints();
    // The recording as it stands, with how it ended; the bytes to keep (empty when they could not be made).
    std::vector<std::uint8_t> bytesOf(ReplayFile& file, ReplayFile::Ending ending) const;
    std::optional<std::filesystem::path> keep(const std::vector<std::uint8_t>& bytes, std::uint64_t frames,
                                              std::string& error);
    void writeSoFar();

    engine::Engine& engine_;
    DataAssets& assets_;
    ReplayFolder folder_;
    engine::Subscription building_, activated_, pause_;
    bool active_ = false;
    ReplayFile file_;
    std::unique_ptr<ReplayFrameWriter> writer_;
    std::vector<std::string> presses_;
    bool pausePending_ = false;
    bool screenTaken_ = false;
    int startLoadCount_ = 0;
    int bestPoints_ = 0;
    int lives_ = 0;
    long long number_ = 0;         // the recording's name in the folder, taken when the match begins
    std::int64_t runsBefore_ = 0;  // the leaderboard's latest run then: later runs are this match's
    SavedSoFar soFarAsked_;
    std::string soFarReport_;
    std::optional<std::filesystem::path> lastSaved_;
    std::size_t lastSize_ = 0;
};
