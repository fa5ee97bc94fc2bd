#include "FrameTools.h"

#include "engine/render/ScreenshotRenderer.h"

#include <thread>

void pace(std::chrono::steady_clock::time_point frameStart, int fps) {
    if (fps <= 0) return;
    const auto end = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(end);
}

bool saveScreenshot(engine::ScreenshotRenderer& shot, engine::Engine& engine, const std::filesystem::path& file) {
    // A frame the game ended by itself before the last step could be drawn: draw the final state.
    if (!shot.hasPicture()) shot.render(engine);
    return shot.save(file);
}
