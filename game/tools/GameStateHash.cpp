/*
 * Folds the arena, and on request the records, into one 64-bit number by feeding values in a fixed
 * order to a running hash. Both entry points start a fresh hasher and share the arena walk. The
 * order of the feeds is part of the result: moving, adding or dropping one changes the number, and
 * hashes stored in earlier recordings no longer match.
 */
#include "game/tools/GameStateHash.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/arena/Snake.h"
#include "game/food/FoodManager.h"
#include "game/food/GroupedFood.h"
#include "game/scenes/DataAssets.h"

#include <glm/glm.hpp>

#include <bit>
#include <string_view>

namespace {

// FNV-1a over 64 bits, fed word by word: small, stable across platforms, good enough to tell states apart.
class Hasher {
public:
    // The low byte goes in first, picked by shifts and not by memory layout, so the machine's byte
    // order does not matter.
    void add(std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            value_ ^= (word >> (8 * i)) & 0xffu;
            value_ *= 0x100000001b3ull;
        }
    }
    // Widened with its sign, so -1 becomes a word with all 64 bits set.
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void add(bool v) { add(static_cast<std::uint64_t>(v ? 1 : 0)); }
    // Bit patterns, with -0 taken as +0: the sign of a zero never changes how the game plays on.
    void add(float v) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v))); }
    void add(const glm::vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(std::string_view text) {
        // The length leads, so neighbouring texts cannot run together: "ab", "c" and "a", "bc"
        // feed different words.
        add(static_cast<std::uint64_t>(text.size()));
        for (char c : text) add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// Markers between the parts, so that a missing part cannot be mistaken for the start of the next one.
enum Marker : std::uint64_t { kSnake = 0x5a1, kFood = 0xf00d, kGroup = 0x6a0, kRecords = 0x4ec };

void addArena(Hasher& h, engine::Engine& engine) {
    h.add(engine.scenes().activeScene().name);
    for (const auto& root : engine.world().roots()) {
        if (!root || root->isDestroyed() || !root->activeInHierarchy()) continue;
        const Snake* snake = root->getComponent<Snake>();
        if (!snake) continue;
        h.add(std::uint64_t{kSnake});
        h.add(snake->points);
        h.add(snake->dieing);
        h.add(static_cast<int>(snake->snakePieces.size()));
        for (const auto& entry : snake->snakePieces) {
            // An empty or inactive entry still feeds its false flag, so a gap at index 2 hashes
            // differently from one at index 3. Only its position is left out.
            const bool live = entry && entry->activeInHierarchy();
            h.add(live);
            if (live) h.add(entry->transform().position());
        }
    }
    // Without a food manager the arena's part ends with the snakes.
    if (!FoodManager::instance) return;
    for (const auto& item : FoodManager::instance->foodPool) {
        if (!item || !item->activeInHierarchy()) continue;
        // A group is told by its members and not by its own position, so one member switched off
        // changes the hash while the group itself stays active.
        if (const auto* group = item->getComponent<GroupedFood>()) {
            h.add(std::uint64_t{kGroup});
            for (const auto& member : group->spritesFood) {
                const bool live = member && member->activeInHierarchy();
                h.add(live);
                if (live) h.add(member->transform().position());
            }
        } else {
            h.add(std::uint64_t{kFood});
            h.add(item->transform().position());
        }
    }
}

void addRecords(Hasher& h, const DataAssets& assets) {
    h.add(std::uint64_t{kRecords});
    const CoinsManager& c = assets.coins;
    for (int v : {c.persistantCoins, c.gameOverCoins, c.gameOverScore, c.totalGamesPlayed, c.totalKills, c.bestScore,
                  c.currentLevelScore, c.daysPassed}) {
        h.add(v);
    }
    for (float v : {c.totalPlayTime, c.bestSurvivaltime, c.currentLevelTime}) h.add(v);
    h.add(c.oneTimeChecker);
    // The size leads each of these two lists, so a value moving from the end of one to the start
    // of the next does not go unnoticed.
    h.add(static_cast<int>(c.ScoreLevel.size()));
    for (int v : c.ScoreLevel) h.add(v);
    h.add(static_cast<int>(c.SurvivaltimeLevel.size()));
    for (float v : c.SurvivaltimeLevel) h.add(v);
    h.add(std::string_view(c.savedTime));
    const SkinsGroundManager& s = assets.skinsGround;
    h.add(s.skinPrefValue);
    h.add(s.groundValue);
    for (bool unlocked : s.UnlockedSkins) h.add(unlocked);
    const MatchStatistics& m = assets.statistics;
    for (int v :
         {m.livesStarted, m.kills, m.deathsPlayer, m.deathsAi, m.timeUps, m.itemsEaten, m.gameOvers, m.respawns}) {
        h.add(v);
    }
}

}  // namespace

std::uint64_t GameStateHash::of(engine::Engine& engine) {
    Hasher h;
    addArena(h, engine);
    return h.value();
}

// Compare only hashes made by the same overload: the records' words are fed here even when every
// counter is zero.
std::uint64_t GameStateHash::of(engine::Engine& engine, const DataAssets& assets) {
    Hasher h;
    addArena(h, engine);
    addRecords(h, assets);
    return h.value();
}
