// TolvaneGlyph's music: a bass drum on every beat once the walker has reached the marker.
#pragma once

// The music hook: the album's launch table runs it on the audio thread, under the audio
// lock, on every music beat while the game runs and gamePhase is 8.
void tolvaneGlyphMusicBeat();
