#include "engine/core/InvokeScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void InvokeScheduler::schedule(Behaviour& owner, void (Behaviour::*method)(), double seconds) {
    calls_.push_back({time_.time() + seconds, nextSequence_++, &owner, method});
    ++owner.invokeCount_;
}

void InvokeScheduler::cancelAll(const Behaviour& owner) {
    if (owner.invokeCount_ == 0) return;
    std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner; });
    const_cast<Behaviour&>(owner).invokeCount_ = 0;
}

void InvokeScheduler::runDue() {
    const double now = time_.time() + Time::kDueTolerance;
    const std::uint64_t scheduledBefore = nextSequence_;  // calls made by the calls below wait for the next pass
    // Move the due calls out, keeping the rest in order, without allocating once the buffers have grown.
    dueNow_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].due <= now && calls_[i].sequence < scheduledBefore) {
            dueNow_.push_back(std::move(calls_[i]));
        } else if (kept != i) {
            calls_[kept++] = std::move(calls_[i]);
        } else {
            ++kept;
        }
    }
    calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(kept), calls_.end());
    std::sort(dueNow_.begin(), dueNow_.end(),
              [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
    for (Call& c : dueNow_) {
        if (c.owner->isDestroyed()) continue;
        --c.owner->invokeCount_;
        (c.owner->*c.method)();
    }
    dueNow_.clear();
}

}  // namespace engine
