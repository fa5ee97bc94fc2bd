/*
 * Converts between a game object and a text path that identifies it by name and position. The two
 * directions share forEachOnLevel, so both count the same live objects in the same order; a change
 * to that walk shifts the numbers in paths already recorded. They also rely on escaping being
 * exactly reversible, because '/' and '#' are the path's own separators.
 */
#include "game/tools/ObjectPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <charconv>
#include <vector>

namespace {

bool live(const engine::GameObject* o) { return o && !o->isDestroyed(); }

// '/', '#' and '%' inside a name are written as %2F, %23 and %25.
std::string escaped(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '/') out += "%2F";
        else if (c == '#') out += "%23";
        else if (c == '%') out += "%25";
        else out += c;
    }
    return out;
}

// One pass from left to right, so decoded text is not decoded again: the name "a%2F" is stored as
// "a%252F" and comes back as "a%2F". A '%' that starts none of the three codes is kept as it
// stands.
std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view code = text.substr(i, 3);
        const char decoded = code == "%2F" ? '/' : code == "%23" ? '#' : code == "%25" ? '%' : '\0';
        if (decoded) {
            out += decoded;
            // The loop's own step adds the third character of the code.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The live objects on one level: the children of parent, or the top-level objects.
template <class F>
void forEachOnLevel(const engine::World& world, const engine::GameObject* parent, F&& f) {
    // The callback returns false to stop the walk. A null parent means the top level, not an empty
    // one.
    if (parent) {
        const engine::Transform& t = parent->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            const engine::GameObject& child = t.child(i).gameObject();
            if (live(&child) && !f(child)) return;
        }
        return;
    }
    for (const auto& root : world.roots()) {
        if (live(root.get()) && !f(*root)) return;
    }
}

}  // namespace

std::string ObjectPath::of(const engine::GameObject& object) {
    // Filled from the object upwards, then read backwards so that the path starts at the top of
    // the tree.
    std::vector<const engine::GameObject*> chain;
    for (const engine::GameObject* o = &object; o;) {
        chain.push_back(o);
        const engine::Transform* up = o->transform().parent();
        o = up ? &up->gameObject() : nullptr;
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const engine::GameObject& self = **it;
        const engine::GameObject* parent = it == chain.rbegin() ? nullptr : *(it - 1);
        int index = 0;
        forEachOnLevel(self.world(), parent, [&](const engine::GameObject& o) {
            // Stopping at the object itself leaves index as the number of live siblings of the
            // same name before it: the third "Leave" on its level becomes "Leave#2".
            if (&o == &self) return false;
            if (o.name() == self.name()) ++index;
            return true;
        });
        if (!path.empty()) path += '/';
        path += escaped(self.name()) + "#" + std::to_string(index);
    }
    return path;
}

engine::GameObject* ObjectPath::find(const engine::World& world, std::string_view path) {
    // Null stands for the level above the roots, so the first segment is looked up among the
    // top-level objects. An empty path leaves it null, and the result is nullptr.
    const engine::GameObject* at = nullptr;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const std::size_t hash = segment.rfind('#');
        if (hash == std::string_view::npos) return nullptr;
        const std::string name = unescaped(segment.substr(0, hash));
        int wanted = 0;
        const std::string_view number = segment.substr(hash + 1);
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), wanted);
        // The whole rest of the segment must be a number from 0 up: "Leave#", "Leave#1x" and
        // "Leave#-1" all find nothing.
        if (error != std::errc() || end != number.data() + number.size() || wanted < 0) return nullptr;
        const engine::GameObject* found = nullptr;
        int index = 0;
        forEachOnLevel(world, at, [&](const engine::GameObject& o) {
            if (o.name() != name) return true;
            if (index++ == wanted) {
                found = &o;
                return false;
            }
            return true;
        });
        if (!found) return nullptr;
        at = found;
    }
    return const_cast<engine::GameObject*>(at);
}
