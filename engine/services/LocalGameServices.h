#pragma once
// The game-services stand-in used on the desktop: the local user signs in at once, and leaderboards live in an
// SQLite database in the data folder ("leaderboard.sqlite"; in memory when there is no data folder), keeping the
// best score per leaderboard and user, and the history of the runs played on this machine. A report is refused (success
// false, an error line) before sign-in, for a leaderboard identifier the deployment does not name, and when the
// database cannot be written.
//
// A database that cannot be opened or is not ours is left as it is on disk, with an error line; the leaderboards
// are then kept in memory for the rest of the run.
#include "engine/services/GameServices.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

struct DeploymentSettings;

class LocalGameServices : public GameServices {
public:
    static constexpr const char* kLocalUserName = "Player";

    // file empty: in memory. The deployment settings are read afresh at every report.
    LocalGameServices(std::filesystem::path file, const DeploymentSettings& settings);
    ~LocalGameServices() override;
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    void authenticate(AuthenticationHandler onDone) override;
    bool isAuthenticated() const override { return authenticated_; }
    std::string localUserName() const override { return authenticated_ ? kLocalUserName : ""; }
    void reportScore(std::int64_t score, std::string_view leaderboardId, ReportHandler onDone) override;
    std::optional<std::int64_t> bestScore(std::string_view leaderboardId) const override;
    bool recordRun(const LeaderboardRun& run) override;
    std::vector<LeaderboardRun> topRuns(std::size_t count) const override;
    std::int64_t latestRunId() const override;
    bool nameRecording(std::int64_t afterRunId, const std::string& recording) override;
    void update() override;

    // False when the leaderboards are kept in memory because the database could not be used.
    bool isPersistent() const;

private:
    bool store(std::int64_t score, const std::string& leaderboardId, std::string& error);

    struct Database;
    std::unique_ptr<Database> db_;
    const DeploymentSettings& settings_;
    std::vector<std::function<void()>> deliveries_;
    bool authenticated_ = false;
};

}  // namespace engine
