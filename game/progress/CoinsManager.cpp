/*
 * Builds the shared progress record with both history lists empty.
 */
#include "game/progress/CoinsManager.h"

CoinsManager::CoinsManager() : ScoreLevel(), SurvivaltimeLevel() {}
