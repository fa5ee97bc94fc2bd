#pragma once

namespace engine {

// The two kinds of full-screen advertisement.
enum class AdKind { Interstitial, Rewarded };

}  // namespace engine
