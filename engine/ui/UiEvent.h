#pragma once
// The handlers of a widget event (a button's click, a toggle's value change). Scene data adds handlers that live
// as long as the widget; a handler that reaches other objects should hold them through Refs and test them.
// Handlers added while the event runs wait for the next time.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    void addListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void removeAllListeners() { handlers_.clear(); }
    std::size_t listenerCount() const { return handlers_.size(); }

    void invoke(Args... args) {
        // A copy: a handler may add or remove handlers, or destroy the widget that owns this event.
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
