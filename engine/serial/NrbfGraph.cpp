/*
 * Looks up objects, member values, library names and strings in a filled graph; a missing id, a
 * wrong kind or an absent layout gives null or nullopt, and the pointers returned lead into the
 * graph's own storage.
 */
#include "engine/serial/NrbfGraph.h"

namespace engine {

const NrbfValue* NrbfClassObject::member(std::string_view name) const {
    if (!layout) return nullptr;
    const std::optional<std::size_t> index = layout->indexOf(name);
    // The second test covers an object with fewer values than its layout has members, where the
    // index would run past the end.
    if (!index || *index >= values.size()) return nullptr;
    return &values[*index];
}

const NrbfObject* NrbfGraph::find(std::int32_t id) const {
    const auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

const NrbfClassObject* NrbfGraph::rootClass() const {
    const NrbfObject* object = root();
    return object ? std::get_if<NrbfClassObject>(object) : nullptr;
}

std::optional<std::string> NrbfGraph::libraryOf(const NrbfClassObject& object) const {
    if (!object.layout || !object.layout->libraryId) return std::nullopt;
    const auto it = libraries.find(*object.layout->libraryId);
    if (it == libraries.end()) return std::nullopt;
    return it->second;
}

const NrbfStringObject* NrbfGraph::stringAt(const NrbfValue& value) const {
    const NrbfReference* reference = std::get_if<NrbfReference>(&value);
    if (!reference) return nullptr;
    const NrbfObject* object = find(reference->id);
    return object ? std::get_if<NrbfStringObject>(object) : nullptr;
}

}  // namespace engine
