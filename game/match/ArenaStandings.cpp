#include "game/match/ArenaStandings.h"

#include "engine/core/Engine.h"
#include "game/arena/Snake.h"
#include "game/match/SnakeList.h"

#include <algorithm>

void ArenaStandings::collect(engine::Engine& engine, std::vector<HighScoreTable::HighScoreEntry>& out, bool withDying) {
    out.clear();
    thread_local std::vector<Snake*> snakes;
    SnakeList::inScene(engine, snakes);
    for (const Snake* snake : snakes) {
        if (snake->dieing && !withDying) continue;
        HighScoreTable::HighScoreEntry entry;
        // A snake below the starting points is raised to them on its first frame: count it as it will stand.
        entry.score = std::max(snake->points, snake->startingPoints);
        entry.name = snake->isPlayer ? kPlayerName : snake->nickname;
        entry.isPlayer = snake->isPlayer;
        entry.birthOrder = snake->birthOrder;
        out.push_back(std::move(entry));
    }
}

bool ArenaStandings::ranksAbove(const HighScoreTable::HighScoreEntry& a, const HighScoreTable::HighScoreEntry& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.birthOrder != b.birthOrder) return a.birthOrder < b.birthOrder;
    // Equal numbers only when one snake was not made by the population (the player's, number 0): it goes first.
    return a.isPlayer && !b.isPlayer;
}

ArenaStandings::Place ArenaStandings::playerPlace(const std::vector<HighScoreTable::HighScoreEntry>& sorted) {
    const auto it = std::find_if(sorted.begin(), sorted.end(), [](const auto& e) { return e.isPlayer; });
    if (it == sorted.end()) return {0, static_cast<int>(sorted.size())};
    return {static_cast<int>(it - sorted.begin()) + 1, static_cast<int>(sorted.size())};
}

ArenaStandings::Place ArenaStandings::playerPlace(engine::Engine& engine, bool withDying) {
    std::vector<HighScoreTable::HighScoreEntry> entries;
    collect(engine, entries, withDying);
    // Counting those above is enough: no need to sort the whole arena.
    const auto player = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.isPlayer; });
    if (player == entries.end()) return {0, static_cast<int>(entries.size())};
    const auto above = std::count_if(entries.begin(), entries.end(),
                                     [&](const auto& e) { return ranksAbove(e, *player); });
    return {static_cast<int>(above) + 1, static_cast<int>(entries.size())};
}
