// TolvaneGlyph's music, run on the audio thread once the marker has been reached.
#include "album/sound_port.h"
#include "album/tolvane_glyph/tolvane_glyph.h"

void tolvaneGlyphMusicBeat() {
    soundPort.note(14, true, 0, 0.05f, 1, true, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}
