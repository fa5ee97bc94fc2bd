#pragma once
// The state a match starts from, taken into a ReplayFile when the match scene is about to be built and given
// back to a fresh engine before the same scene is built there: the run's seed and frame time, the screen, the
// frame clock and the random source as they stand, the advertising stand-in's settings and state, the records
// that shape play (coins, skins, ground, the points a respawn carries, the mode, the preferences the match
// reads) and the run's match counters.
namespace engine {
class Engine;
}

struct DataAssets;
struct ReplayFile;

class ReplayStart {
public:
    static void capture(engine::Engine& engine, const DataAssets& assets, ReplayFile& file);
    // Into an engine made with the file's seed and frame time, before the match scene is built.
    static void restore(const ReplayFile& file, engine::Engine& engine, DataAssets& assets);
};
