#include "tests/support/TestEngine.h"

namespace testing_support {

// The engine keeps its state in the engine object: nothing static to release.
void releaseProgramStatics() {}

}  // namespace testing_support
