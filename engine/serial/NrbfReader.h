#pragma once
// Reads an [MS-NRBF] stream into an NrbfGraph. The input is outside data (a file anyone can edit), so every read
// is bounds-checked, every declared length or count is weighed against the bytes that are left before anything is
// allocated for it, nesting is capped, and every failure is an NrbfReadError naming the record and its byte
// offset. The reader never throws, never crashes on any input and finishes in time linear in the input.
//
// Accepted: the stream header, libraries, every class record (records without member types only for classes whose
// layout the caller supplies), strings, every array record, typed primitives, references (to earlier or later
// objects), nulls and null runs, and the end record. Remoting method calls and returns are refused.
#include "engine/serial/NrbfFormat.h"
#include "engine/serial/NrbfGraph.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct NrbfReadError {
    std::string record;      // e.g. "ClassWithMembersAndTypes"
    std::size_t offset = 0;  // where that record starts
    std::string reason;

    // "ClassWithMembersAndTypes at offset 23: member count 4000000 exceeds the 80 bytes left"
    std::string message() const;
};

struct NrbfReadOptions {
    // Layouts of classes whose records may come without member types (ClassWithMembers, SystemClassWithMembers,
    // written by a serialiser set to send types only when needed). Looked up by class name; member names are
    // matched by name.
    std::vector<NrbfClassLayout> knownLayouts;
    // Objects written inside other objects (structures) may nest this deep.
    int maxDepth = 64;
    // Upper bound on the values of all objects together; null runs are the one way a few bytes declare many.
    std::size_t maxValues = std::size_t{1} << 20;
};

struct NrbfReadResult {
    std::optional<NrbfGraph> graph;
    NrbfReadError error;  // meaningful when graph is empty

    explicit operator bool() const { return graph.has_value(); }
};

class NrbfReader {
public:
    static NrbfReadResult read(std::span<const std::uint8_t> bytes, const NrbfReadOptions& options = {});
};

}  // namespace engine
