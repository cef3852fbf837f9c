// Yarrow's music: a new chord every 16 beats and, one beat in four on average, a long soft
// tone of it an octave up. Runs on the audio thread.
#include "album/yarrow/yarrow_music.h"

#include "album/sound_port.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"

namespace {
constexpr uint32_t kQuarterSecond = 11025;
}  // namespace

void yarrowMusicBeat(int32_t b) {
    // The callback already holds the lock; taking it again keeps the chord written under
    // it whoever runs the step.
    AudioLock lock;
    if (b % 16 == 0) currentChord = static_cast<int32_t>(rng() % 21);
    if ((rng() & 3) != 0) return;
    const auto k = static_cast<int32_t>(rng() % 4);
    noteSink(musicNote(kInstrumentTone, 0.08f, {kQuarterSecond, kQuarterSecond, kQuarterSecond})
                       .tone(chordSemitone(k), chordOctave(k) + 1));
}
