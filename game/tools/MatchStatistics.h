#pragma once
// Counters of a run's matches for soak runs, demos and benchmarks (the --report file): lives, deaths, kills and
// the food the player ate, across every respawn. MatchObserver fills them; nothing in the game reads them.
struct MatchStatistics {
    int livesStarted = 0;
    int kills = 0;
    int deathsPlayer = 0;
    int deathsAi = 0;
    // Player deaths that came from the timed-mode clock running out.
    int timeUps = 0;
    // Items the player's snake ate (30 points each).
    int itemsEaten = 0;
    int gameOvers = 0;
    int respawns = 0;
    // The player's place among the arena's snakes at the last death (0 before any).
    int playerPlaceAtLastDeath = 0;
};
