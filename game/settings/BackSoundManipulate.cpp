#include "game/settings/BackSoundManipulate.h"

void BackSoundManipulate::volumeUp() {
    if (backAudio) backAudio->volume = 0.1f;
}

void BackSoundManipulate::volumeDown() {
    if (backAudio) backAudio->volume = 1.0f;
}
