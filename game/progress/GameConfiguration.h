#pragma once
// A flat snapshot of the persisted progress fields, for the save file. Its members, in this order, are the members
// of the class record in the file; the file holds one GameConfiguration in the .NET Remoting Binary Format, as the
// .NET runtime's binary serialiser writes and reads it.
#include "engine/serial/NrbfFormat.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CoinsManager;
class SkinsGroundManager;

class GameConfiguration {
public:
    // The code library the file's library record names. A .NET program reads the file without a binder when it
    // declares GameConfiguration in an assembly of this name (CoilArena, version 0.0.0.0, no strong name).
    static constexpr std::string_view defaultLibraryName =
        "CoilArena, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view className = "GameConfiguration";

    // Every field zero, savedTime null.
    GameConfiguration() = default;
    // Copies the persisted fields of both records, in member order. Throws std::invalid_argument, and builds
    // nothing, when a record is missing or its UnlockedSkins has fewer than 14 entries.
    GameConfiguration(const CoinsManager* coin, const SkinsGroundManager* skinGround);

    int persistantCoins = 0;
    int totalGamesPlayed = 0;
    int totalKills = 0;
    float totalPlayTime = 0.0f;
    int bestScore = 0;
    float bestSurvivaltime = 0.0f;
    int currentLevelScore = 0;
    float currentLevelTime = 0.0f;
    std::optional<std::string> savedTime;  // none: a null reference in the file
    int daysPassed = 0;
    int skinPrefValue = 0;
    int groundValue = 0;
    int check0 = 0;
    int check1 = 0;
    int check2 = 0;
    int check3 = 0;
    int check4 = 0;
    int check5 = 0;
    int check6 = 0;
    int check7 = 0;
    int check8 = 0;
    int check9 = 0;
    int check10 = 0;
    int check11 = 0;
    int check12 = 0;
    int check13 = 0;
    int oneTimeChecker = 0;

    bool operator==(const GameConfiguration&) const = default;

    // The members by name and kind, in member order; for the file mapping and for tools that list or set them.
    enum class FieldKind { Int, Real, Text };
    struct Field {
        std::string_view name;
        FieldKind kind;
        int GameConfiguration::*integer = nullptr;
        float GameConfiguration::*real = nullptr;
        std::optional<std::string> GameConfiguration::*text = nullptr;
    };
    static std::span<const Field> fields();

    // The class record's layout: 32-bit integers, single-precision reals, savedTime a string object.
    static engine::NrbfClassLayout layout(std::int32_t libraryId);

    std::vector<std::uint8_t> toSaveFile(std::string_view libraryName = defaultLibraryName) const;
    // The snapshot a save file holds, or none with the reason in error: the stream is not valid, its root object
    // is not a GameConfiguration (any library), or a member is missing or of another kind. Members the class
    // does not have are ignored, as the .NET runtime does.
    static std::optional<GameConfiguration> fromSaveFile(std::span<const std::uint8_t> bytes, std::string& error);
};
