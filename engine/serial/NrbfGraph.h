#pragma once
// What an [MS-NRBF] stream holds once read: its libraries and its objects by id, and which object is the root.
// Every reference in it names an object of the graph (the reader checks that before it hands the graph out).
#include "engine/serial/NrbfFormat.h"
#include "engine/serial/NrbfValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct NrbfClassObject {
    std::int32_t id = 0;
    // Shared between the objects of one class (a ClassWithId record reuses an earlier record's layout).
    std::shared_ptr<const NrbfClassLayout> layout;
    // One per member of the layout, in its order.
    std::vector<NrbfValue> values;

    // The value of the member with this name, or null when the class has no such member.
    const NrbfValue* member(std::string_view name) const;
};

struct NrbfStringObject {
    std::int32_t id = 0;
    std::string text;  // UTF-8
};

struct NrbfArrayObject {
    std::int32_t id = 0;
    NrbfMemberType elementType;
    std::vector<std::int32_t> lengths;      // one per dimension
    std::vector<std::int32_t> lowerBounds;  // one per dimension, 0 unless the array says otherwise
    std::vector<NrbfValue> elements;        // in row-major order
};

using NrbfObject = std::variant<NrbfClassObject, NrbfStringObject, NrbfArrayObject>;

class NrbfGraph {
public:
    std::int32_t rootId = 0;
    std::int32_t headerId = 0;
    std::map<std::int32_t, std::string> libraries;
    std::map<std::int32_t, NrbfObject> objects;

    const NrbfObject* find(std::int32_t id) const;
    const NrbfObject* root() const { return find(rootId); }
    // The root when it is a class object.
    const NrbfClassObject* rootClass() const;
    // The name of the library that declares this class, or none for the runtime's own classes.
    std::optional<std::string> libraryOf(const NrbfClassObject& object) const;
    // The string a value refers to, or null when it is not a reference to a string object.
    const NrbfStringObject* stringAt(const NrbfValue& value) const;
};

}  // namespace engine
