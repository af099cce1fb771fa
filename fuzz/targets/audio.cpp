// A sound file (WAV or OGG Vorbis, told apart by its first bytes); the wav and ogg targets are this
// one run on different corpora.
#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzSupport.h"

ZB_FUZZ_TARGET(audio) {
    (void)engine::AudioClip::Decode(data, size, "Fuzz.sound");
    return 0;
}
