#ifndef TESTS_FRAMEWORK_AUDIO_DECODERS_H
#define TESTS_FRAMEWORK_AUDIO_DECODERS_H

namespace test {

// The audio test binary links Mix_Init to a stand-in (ld --wrap) that can hide SDL_mixer's decoders, as on
// a machine that lacks them. Every decoder is there until a test says otherwise.
enum class Decoders { ALL, WITHOUT_OGG, NONE };
void setDecoders(Decoders decoders);

} // namespace test

#endif
