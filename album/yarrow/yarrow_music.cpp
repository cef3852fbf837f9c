// Yarrow's music: a new chord every 16 beats and, one beat in four on average, a long soft
// tone of it an octave up. Runs on the audio thread.
#include "album/sound_port.h"
#include "album/yarrow/yarrow.h"
#include "engine/audio/audio_lock.h"
#include "engine/audio/scales.h"
#include "engine/core/rng.h"

namespace {
constexpr int32_t kInstrument = 2;
constexpr uint32_t kQuarterSecond = 11025;
}  // namespace

void yarrowMusicBeat(int32_t b) {
    // The callback already holds the lock; taking it again keeps the chord written under
    // it whoever runs the step.
    AudioLock lock;
    if (b % 16 == 0) currentChord = static_cast<int32_t>(rng() % 21);
    if ((rng() & 3) != 0) return;
    const auto k = static_cast<int32_t>(rng() % 4);
    soundPort.note(kInstrument, true, 0, 0.08f, 1.0f, true, 0, 0, 0, kQuarterSecond,
                   kQuarterSecond, kQuarterSecond, 0, static_cast<int8_t>(chordSemitone(k)),
                   static_cast<int8_t>(chordOctave(k) + 1));
}
