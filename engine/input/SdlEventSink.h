#pragma once
// Something that wants the window's events. The app's event loop hands every SDL_Event it polls to each sink;
// tests hand them synthetic events, so nothing here needs a window.
union SDL_Event;

namespace engine {

class SdlEventSink {
public:
    virtual ~SdlEventSink() = default;
    virtual void handleEvent(const SDL_Event& event) = 0;
};

}  // namespace engine
