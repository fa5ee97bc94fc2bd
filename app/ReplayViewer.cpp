#include "ReplayViewer.h"

#include "Window.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderResources.h"
#include "engine/render/ScreenshotRenderer.h"
#include "engine/render/SdlFrameRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr double kSeekStepSeconds = 10.0;
// A slow machine never plays more than this many frames between two pictures; the rest is let go.
constexpr int kMostFramesPerPicture = 16;

const engine::UiSystem::Node* nodeOf(engine::Engine& engine, const engine::GameObject* object) {
    for (const auto& n : engine.ui().nodes()) {
        if (n.object == object) return &n;
    }
    return nullptr;
}

bool hit(engine::Engine& engine, const engine::GameObject* object, glm::vec2 pixel) {
    const auto* n = nodeOf(engine, object);
    return n && n->screen.contains(pixel);
}

}  // namespace

ReplayViewer::ReplayViewer(const ReplayFile& file, const ReplayFrames& frames, Options options, std::string name)
    : file_(file), frames_(frames), options_(std::move(options)), name_(std::move(name)), ends_(frameEnds(file, frames)) {
    speed_ = options_.speed;
    tools_.report = options_.report;
}

std::vector<double> ReplayViewer::frameEnds(const ReplayFile& file, const ReplayFrames& frames) {
    std::vector<double> ends(frames.frames.size(), 0.0);
    double t = 0.0;
    for (std::size_t i = 1; i < frames.frames.size(); ++i) {
        t += file.fixedFrameTime ? *file.fixedFrameTime : static_cast<double>(frames.frames[i].stepMicros) * 1e-6;
        ends[i] = t;
    }
    return ends;
}

std::uint64_t ReplayViewer::frameAt(const ReplayFile& file, const ReplayFrames& frames, double seconds) {
    const std::vector<double> ends = frameEnds(file, frames);
    const auto it = std::lower_bound(ends.begin() + 1, ends.end(), seconds - 1e-9);
    return std::min<std::uint64_t>(static_cast<std::uint64_t>(it - ends.begin()), ends.size() - 1);
}

ReplayControls ReplayViewer::addControls(ReplaySession& session, const ReplayFile& file, const ReplayFrames& frames,
                                         const std::string& name, bool paused, float speed) {
    const std::vector<double> ends = frameEnds(file, frames);
    const double total = ends.back();
    std::vector<float> lives;
    for (std::uint64_t f : session.player().lifeStarts()) lives.push_back(total > 0 ? static_cast<float>(ends[f] / total) : 0.0f);
    ReplayControls c = ReplayControls::build(session.engine(), name, lives);
    c.show(paused, speed, ends[session.player().framesPlayed()], total, "");
    return c;
}

double ReplayViewer::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void ReplayViewer::startSession() {
    session_.reset();  // the old one's statics go before the new one's are made
    session_ = std::make_unique<ReplaySession>(file_, frames_, tools_, true);
    controls_ = addControls(*session_, file_, frames_, name_, paused_, speed_);
}

void ReplayViewer::seekTo(std::uint64_t frame) {
    frame = std::min<std::uint64_t>(frame, ends_.size() - 1);
    if (frame < session_->player().framesPlayed()) startSession();
    while (session_->player().framesPlayed() < frame && !session_->player().finished()) session_->player().step();
    owed_ = 0.0;
}

void ReplayViewer::click(glm::vec2 pixel) {
    engine::Engine& engine = session_->engine();
    engine.ui().layout();
    if (hit(engine, &controls_.pause->gameObject(), pixel)) {
        paused_ = !paused_;
        return;
    }
    for (std::size_t i = 0; i < controls_.speeds.size(); ++i) {
        if (hit(engine, &controls_.speeds[i]->gameObject(), pixel)) speed_ = ReplayControls::kSpeeds[i];
    }
    if (const auto* bar = nodeOf(engine, &controls_.seekArea->gameObject()); bar && bar->screen.contains(pixel)) {
        const float at = std::clamp((pixel.x - bar->screen.min.x) / std::max(1.0f, bar->screen.max.x - bar->screen.min.x), 0.0f, 1.0f);
        seekTo(frameAt(file_, frames_, at * ends_.back()));
    }
}

void ReplayViewer::key(const SDL_Event& e) {
    const double here = ends_[session_->player().framesPlayed()];
    switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_q: quit_ = true; break;
        case SDLK_SPACE:
        case SDLK_p: paused_ = !paused_; break;
        case SDLK_1: speed_ = 0.5f; break;
        case SDLK_2: speed_ = 1.0f; break;
        case SDLK_3: speed_ = 2.0f; break;
        case SDLK_4: speed_ = 4.0f; break;
        case SDLK_LEFT: seekTo(frameAt(file_, frames_, here - kSeekStepSeconds)); break;
        case SDLK_RIGHT: seekTo(frameAt(file_, frames_, here + kSeekStepSeconds)); break;
        case SDLK_HOME: seekTo(0); break;
        default: break;
    }
}

int ReplayViewer::run() {
    Window::Options wo;
    wo.title = "coil-arena replay \u2013 " + name_;
    wo.size = options_.window.value_or(glm::ivec2(1280, 720));
    auto window = Window::open(wo);
    if (!window) return 1;
    engine::RenderResources resources;
    engine::SdlFrameRenderer frameRenderer(window->renderer(), resources);
    engine::ScreenshotRenderer shot(resources);

    startSession();
    if (options_.atSeconds) seekTo(frameAt(file_, frames_, *options_.atSeconds));
    double last = now();
    while (!quit_) {
        SDL_Event e;
        const glm::ivec2 pixels = window->pixelSize(), points = window->windowSize();
        const float ratio = static_cast<float>(pixels.x) / static_cast<float>(std::max(1, points.x));
        while (SDL_PollEvent(&e)) {
            if (window->handleEvent(e)) continue;
            if (e.type == SDL_QUIT) quit_ = true;
            if (e.type == SDL_KEYDOWN) key(e);
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
                click(glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * ratio);
            }
        }
        engine::Engine& engine = session_->engine();
        engine.screen() = {pixels.x, pixels.y, ratio};
        const double t = now();
        MatchPlayer& player = session_->player();
        if (!paused_ && !player.finished()) {
            owed_ += (t - last) * speed_;
            int played = 0;
            while (!player.finished() && played < kMostFramesPerPicture) {
                const double length = ends_[player.framesPlayed() + 1] - ends_[player.framesPlayed()];
                if (owed_ < length) break;
                owed_ -= length;
                player.step();
                ++played;
            }
            if (played == kMostFramesPerPicture) owed_ = 0.0;
        }
        last = t;
        const double here = ends_[player.framesPlayed()];
        controls_.show(paused_, speed_, here, ends_.back(), player.finished() ? "The end of the match \u2013 Left or a click on the bar to watch again" : "");
        engine.ui().layout();
        frameRenderer.render(engine);
        SDL_RenderPresent(window->renderer());
        SDL_Delay(paused_ || player.finished() ? 15 : 1);
    }
    int code = 0;
    if (!options_.screenshot.empty()) {
        shot.render(session_->engine());
        if (!shot.save(options_.screenshot)) code = 1;
    }
    if (session_->player().finished() && !session_->writeReport()) code = 1;
    session_.reset();
    return code;
}
