#include "game/frontend/ItemManager.h"

// Nothing to define: the list is plain scene data.
