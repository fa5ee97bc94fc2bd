#pragma once
// Renders a frame with SDL's software renderer into a picture in memory, at the engine's screen size, so a test or
// a person can look at any scene, with or without a window, on any machine.
#include "engine/core/Engine.h"
#include "engine/render/Pixmap.h"

#include <filesystem>
#include <memory>

namespace engine {

struct RenderResources;
class SdlFrameRenderer;

class ScreenshotRenderer : public FrameRenderer {
public:
    explicit ScreenshotRenderer(RenderResources& resources);
    ~ScreenshotRenderer() override;

    void render(Engine& engine) override;
    bool hasPicture() const { return !picture_.pixels.empty(); }
    const Pixmap& picture() const { return picture_; }
    // Writes the last picture as a PNG; false, with an error line naming the file, when it cannot.
    bool save(const std::filesystem::path& file) const;

private:
    RenderResources& resources_;
    Pixmap picture_;
};

}  // namespace engine
