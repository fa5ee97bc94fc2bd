/*
 * Keeps one process-wide callback, which written() runs if set, and fixes the SQLite journal mode
 * at compile time: "delete" under Emscripten, "wal" elsewhere.
 */
#include "engine/services/StorageSync.h"

#include <utility>

namespace engine {

namespace {

std::function<void()>& listener() {
    static std::function<void()> current;
    return current;
}

}  // namespace

void StorageSync::setListener(std::function<void()> l) { listener() = std::move(l); }

void StorageSync::written() {
    if (listener()) listener()();
}

std::string_view StorageSync::journalMode() {
#ifdef __EMSCRIPTEN__
    return "delete";
#else
    return "wal";
#endif
}

}  // namespace engine
