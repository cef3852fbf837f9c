// TolvaneGlyph's music, run on the audio thread once the marker has been reached.
#include "album/tolvane_glyph/tolvane_glyph_music.h"

#include "album/sound_port.h"
#include "engine/audio/audio.h"

namespace {

constexpr int32_t kBassDrum = 14;  // "bd"

}  // namespace

void tolvaneGlyphMusicBeat() {
    noteSink(Note::of(kBassDrum, 0.05f).onGrid());
}
