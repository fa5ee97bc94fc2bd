/*
 * Gives each profile phase its printable label, indexed by the value of FrameProfile::Phase, so
 * the table must keep the enum's order; other numbers give "?".
 */
#include "engine/core/FrameProfile.h"

namespace engine {

const char* FrameProfile::name(int phase) {
    static constexpr std::array<const char*, kPhases> names{"time",       "input",    "fixedUpdate", "triggers",
                                                            "update",     "routines", "lateUpdate",  "render",
                                                            "endOfFrame", "removals"};
    return phase >= 0 && phase < kPhases ? names[static_cast<std::size_t>(phase)] : "?";
}

}  // namespace engine
