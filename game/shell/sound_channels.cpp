#include "game/shell/sound_channels.h"

// not yet built: sound effects, soundtracks and the channel table; the game
// runs silent until they are.
void MarkAllSoundChannelsFree() {}
void FreeAllSoundChannels() {}
void OnSoundChannelEvent(int) {}
void PlayInterfaceClick() {}
