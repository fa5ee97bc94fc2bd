#include "engine/core/InvokeScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void InvokeScheduler::schedule(Behaviour& owner, std::function<void()> call, double seconds) {
    calls_.push_back({time_.time() + seconds, nextSequence_++, &owner, std::move(call)});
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
    dueNow_.clear();
    auto firstLater = std::stable_partition(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !(c.due <= now && c.sequence < scheduledBefore);
    });
    std::move(firstLater, calls_.end(), std::back_inserter(dueNow_));
    calls_.erase(firstLater, calls_.end());
    std::sort(dueNow_.begin(), dueNow_.end(),
              [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
    for (Call& c : dueNow_) {
        if (c.owner->isDestroyed()) continue;
        --c.owner->invokeCount_;
        c.call();
    }
    dueNow_.clear();
}

}  // namespace engine
