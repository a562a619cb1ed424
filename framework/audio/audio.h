#ifndef FRAMEWORK_AUDIO_AUDIO_H
#define FRAMEWORK_AUDIO_AUDIO_H

namespace audio {

// Opens the mixer device with 16 mixing channels; one of the MOD and OGG decoders is enough.
void _open();
// Closes the mixer device only: SDL's own shutdown stops the audio subsystem.
void _close();

} // namespace audio

#endif
