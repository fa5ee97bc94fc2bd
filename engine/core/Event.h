#pragma once
// A list of handlers called when something happens (a scene was loaded, for example).
// subscribe() returns a Subscription; the handler is dropped when the Subscription is reset or destroyed,
// so a behaviour that subscribes in onEnable and resets in onDisable can never be called after it is gone.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    ~Subscription() { reset(); }
    void reset() {
        if (cancel_) std::exchange(cancel_, {})();
    }
    explicit operator bool() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : handlers_(std::make_shared<std::vector<Entry>>()) {}

    [[nodiscard]] Subscription subscribe(Handler handler) {
        const unsigned long long id = nextId_++;
        handlers_->push_back({id, std::move(handler)});
        std::weak_ptr<std::vector<Entry>> weak = handlers_;
        return Subscription([weak, id] {
            if (auto handlers = weak.lock()) {
                for (auto& e : *handlers) {
                    if (e.id == id) e.handler = nullptr;
                }
            }
        });
    }

    // Handlers added while the event runs wait for the next time; removed ones are skipped at once.
    void operator()(Args... args) {
        const std::size_t count = handlers_->size();
        for (std::size_t i = 0; i < count; ++i) {
            Handler handler = (*handlers_)[i].handler;
            if (handler) handler(args...);
        }
        std::erase_if(*handlers_, [](const Entry& e) { return !e.handler; });
    }

    std::size_t handlerCount() const {
        std::size_t n = 0;
        for (const auto& e : *handlers_) n += e.handler ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        unsigned long long id;
        Handler handler;
    };
    std::shared_ptr<std::vector<Entry>> handlers_;
    unsigned long long nextId_ = 1;
};

}  // namespace engine
