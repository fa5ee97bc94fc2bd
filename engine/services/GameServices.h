#pragma once
// The game-services API the game talks to: sign-in of the local user and score reports to leaderboards.
// Results arrive on the main thread, from the engine's frame (update()), never inside the call that asked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One finished run in the local history of this machine.
struct LeaderboardRun {
    std::int64_t score = 0;
    std::string leaderboardId;  // the mode's leaderboard
    std::string mode;           // the mode by name ("endless", "timed"), as the game calls it
    double lifeSeconds = 0.0;   // from the life's start to its end
    std::string playedAtUtc;    // when the run ended, "yyyy-MM-ddTHH:mm:ss+00:00"
    // Filled in by the history: the run's number (larger is later), and the name under which the recording of
    // the match it was part of was kept (empty: none was).
    std::int64_t id = 0;
    std::string recording{};
};

class GameServices {
public:
    using AuthenticationHandler = std::function<void(bool success)>;
    using ReportHandler = std::function<void(bool success)>;

    virtual ~GameServices() = default;

    virtual void authenticate(AuthenticationHandler onDone) = 0;
    virtual bool isAuthenticated() const = 0;
    // The signed-in user's display name; empty before sign-in.
    virtual std::string localUserName() const = 0;

    // Reports a score to a leaderboard; the handler hears whether the report was taken.
    virtual void reportScore(std::int64_t score, std::string_view leaderboardId, ReportHandler onDone) = 0;
    // The best score kept for a leaderboard, or none when nothing has been reported to it.
    virtual std::optional<std::int64_t> bestScore(std::string_view leaderboardId) const = 0;

    // Keeps a finished run in this machine's history, whether or not a user is signed in; false when it could not
    // be kept. The default keeps nothing (a service without a local history).
    virtual bool recordRun(const LeaderboardRun& run) {
        (void)run;
        return false;
    }
    // The best runs of this machine's history, best score first (equal scores: the earlier run first), at most
    // count of them.
    virtual std::vector<LeaderboardRun> topRuns(std::size_t count) const {
        (void)count;
        return {};
    }

    // The number of the latest run kept (0: none yet).
    virtual std::int64_t latestRunId() const { return 0; }
    // Gives every run kept after run afterRunId the name of the recording it is part of; false when it could not.
    virtual bool nameRecording(std::int64_t afterRunId, const std::string& recording) {
        (void)afterRunId;
        (void)recording;
        return false;
    }

    // Called by the engine's frame: delivers the results that are due.
    virtual void update() = 0;
};

}  // namespace engine
