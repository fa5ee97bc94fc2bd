#include "game/scenes/GameArt.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/art/MusicArt.h"
#include "game/art/SoundArt.h"
#include "game/art/SpriteArt.h"
#include "game/art/UiArt.h"

#include <chrono>
#include <future>
#include <map>
#include <string>
#include <system_error>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

constexpr int kMusicNice = 10;

// Made on a thread of its own where one can start; otherwise at the first look-up, on the caller's thread.
template <class F>
auto later(F make) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without threads: there std::async answers with a future that never becomes ready.
    return std::async(std::launch::deferred, make);
#else
    try {
        return std::async(std::launch::async, make);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, make);
    }
#endif
}

// The music's threads (and the helpers they start, which inherit it) yield to the frames on a busy machine.
engine::PcmBuffer behindTheFrames(engine::PcmBuffer (*make)()) {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kMusicNice);
#endif
    return make();
}

}  // namespace

void GameArt::install(engine::Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    // The music is the longest to make and the first scene plays none: it is made while the splash shows, and the
    // scene that first asks for a track (the menu's music keeper) waits for what is still missing.
    engine.audioClips().addPending("musicMenu", later([] { return behindTheFrames(&MusicArt::menu); }));
    engine.audioClips().addPending("musicMatch", later([] { return behindTheFrames(&MusicArt::match); }));
    // The effects are made beside the pictures, not after them.
    auto effectsMade = later(&SoundArt::makeEffects);
    auto pictures = SpriteArt::makeAll();
    const std::size_t count = pictures.size();
    for (auto& [name, pixels] : pictures) {
        engine::SpriteBorder border;
        if (name == "panel") {
            border = {UiArt::panelBorder, UiArt::panelBorder, UiArt::panelBorder, UiArt::panelBorder};
        } else if (name == "button" || name == "buttonPressed") {
            border = {UiArt::buttonBorder, UiArt::buttonBorder, UiArt::buttonBorder, UiArt::buttonBottomBorder};
        }
        // Floors repeat both ways; the arena's edge runs round the arena, left to right.
        engine::SpriteRepeat repeat;
        if (name.rfind("ground", 0) == 0) repeat = {true, true};
        if (name == "arenaEdge") repeat = {true, false};
        engine.sprites().add(name, std::move(pixels), border, repeat);
    }
    auto sounds = effectsMade.get();
    const std::size_t soundCount = sounds.size();
    for (auto& [name, pcm] : sounds) engine.audioClips().add(name, std::move(pcm));
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    engine::log::info("art: {} pictures and {} sounds made in {:.0f} ms; the music follows", count, soundCount, ms);
}
