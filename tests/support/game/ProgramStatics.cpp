/*
 * Passes the test support's request to release statics on to GameScenes.
 */
#include "game/scenes/GameScenes.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

void releaseProgramStatics() { GameScenes::releaseStatics(); }

}  // namespace testing_support
