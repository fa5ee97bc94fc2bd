#pragma once
// What the headless loop and the window's loop both do around a frame.
#include <chrono>
#include <filesystem>

namespace engine {
class Engine;
class ScreenshotRenderer;
}  // namespace engine

// Waits out the rest of a frame that should last 1/fps seconds (no wait when fps is 0 or less).
void pace(std::chrono::steady_clock::time_point frameStart, int fps);

// Writes the screenshot renderer's picture of the last frame; draws the final state first when the game ended
// before the last step could be drawn. False, with an error line, when the file cannot be written.
bool saveScreenshot(engine::ScreenshotRenderer& shot, engine::Engine& engine, const std::filesystem::path& file);
