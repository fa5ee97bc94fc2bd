#pragma once
// One recorded match: how the run was set up, the state the match started from (times, the random source, the
// advertising stand-in, the records that shape play), every frame's input as the game saw it (ReplayFrames),
// hashes of the game's state along the way, and the report the match ended with.
//
// On disk: the 8 bytes "COILRPLY", the format number, the build's version, the payload's size, a CRC-32 of these
// and of what follows, then the payload compressed with zlib. Reading checks each of them and says in one line what is
// wrong: not a replay, empty, truncated, damaged (checksum or compression), or made by another build.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/services/DeploymentSettings.h"
#include "engine/services/LocalAdvertisingService.h"
#include "game/tools/MatchStatistics.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct ReplayRecords {
    // CoinsManager
    int persistantCoins = 0, gameOverCoins = 0, gameOverScore = 0, totalGamesPlayed = 0, totalKills = 0;
    float totalPlayTime = 0.0f;
    int bestScore = 0;
    float bestSurvivaltime = 0.0f;
    std::vector<int> ScoreLevel;
    std::vector<float> SurvivaltimeLevel;
    int currentLevelScore = 0;
    float currentLevelTime = 0.0f;
    bool oneTimeChecker = false;
    std::string savedTime;
    int daysPassed = 0;
    // SkinsGroundManager
    int skinPrefValue = 0, groundValue = 0;
    std::vector<bool> UnlockedSkins;
    // The match's mode, and the preferences the match reads.
    bool timeMode = false;
    std::vector<std::pair<std::string, int>> preferences;
};

struct ReplayFile {
    static constexpr char kMagic[9] = "COILRPLY";
    static constexpr std::uint16_t kFormat = 1;
    // Far beyond an hour of play; a larger size is a damaged header, not a recording.
    static constexpr std::size_t kMaxPayloadBytes = std::size_t{64} << 20;
    static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

    // Left: the match left for the menu; Quit: the program was closed in it; SoFar: kept at a game over to be
    // watched while the match went on (the file is replaced once it ends).
    enum class Ending : std::uint8_t { Left = 0, Quit = 1, SoFar = 2 };

    std::string buildVersion;
    // The run.
    std::uint64_t seed = 0;
    std::optional<double> fixedFrameTime;
    int screenWidth = 1920, screenHeight = 1080;
    std::string recordedAt;  // UTC, for lists
    // How it ended and what it made: the frames played, the best points of any life, lives.
    Ending ending = Ending::Left;
    std::uint64_t frameCount = 0;
    int bestPoints = 0;
    int lives = 0;
    // The start.
    engine::Time::State time;
    engine::Random::State random{};
    bool hasAdvertising = false;
    engine::LocalAdvertisingService::State advertising;
    engine::DeploymentSettings deployment;
    ReplayRecords records;
    MatchStatistics statistics;
    // A debugging aid that acted on the match from outside its input: --end-life-at's scene time (LifeEnder).
    std::optional<double> endLifeAt;
    // The frames (ReplayFrames reads and writes them) and the report at the match's end (JSON text).
    std::vector<std::uint8_t> frames;
    std::string report;

    // The version this build writes and plays.
    static const char* thisBuild();

    std::vector<std::uint8_t> toBytes() const;
    // The file, or nullopt with the reason in error (one line, no file name).
    static std::optional<ReplayFile> fromBytes(std::span<const std::uint8_t> bytes, std::string& error);
    static std::optional<ReplayFile> read(const std::filesystem::path& file, std::string& error);
};
