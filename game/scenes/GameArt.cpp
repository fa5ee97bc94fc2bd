#include "game/scenes/GameArt.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/art/SoundArt.h"
#include "game/art/SpriteArt.h"
#include "game/art/UiArt.h"

#include <chrono>
#include <future>
#include <map>
#include <string>
#include <system_error>

void GameArt::install(engine::Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    // The sounds (the music most of all) are made beside the pictures, not after them.
    std::future<std::map<std::string, engine::PcmBuffer>> soundsMade;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without threads: its std::async answers with a future that never becomes ready, so the sounds are
    // made after the pictures.
#else
    try {
        soundsMade = std::async(std::launch::async, &SoundArt::makeAll);
    } catch (const std::system_error&) {
        // no thread to be had: they are made after the pictures
    }
#endif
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
    auto sounds = soundsMade.valid() ? soundsMade.get() : SoundArt::makeAll();
    const std::size_t soundCount = sounds.size();
    for (auto& [name, pcm] : sounds) engine.audioClips().add(name, std::move(pcm));
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    engine::log::info("art: {} pictures and {} sounds made in {:.0f} ms", count, soundCount, ms);
}
