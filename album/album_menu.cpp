/*
 * Draws the album's menu and moves its selection. drawAlbumMenu sets the menu projection, then
 * draws the title, the six entries with a box around the one at menuSelection, and the grey note
 * lines. albumMenuKey reads menuSelection, moves it one step through selectMenuEntry, or calls
 * startGame. menuSelection is the state the two share: the key handler writes it and the next draw
 * reads it.
 */
#include "album/album_menu.h"

#include <GL/glew.h>

#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

const char* const menuEntries[6] = {
    "1. stoke the vantry boilers", "2. the tolvane glyphs", "3. welcome to the kessar era",
    "4. mirewold",                 "5. a gavot errand",     "6. the loom of drift",
};

namespace {

constexpr int kKeyZ = 'z';

struct NoteLine {
    const char* text;
    float y;
};
// The y values continue below the entries: the sixth entry sits at -60, and the notes start 50
// units lower at -110.
const NoteLine noteLines[] = {
    {"an album of games", -110},
    {"the ones in blue are unfinished sorry", -170},
    {"press escape to quit them", -190},
    {"because there will be no end to find", -210},
    {"these are things i made back in 2010", -270},
    {"might have been nice to finish album", -290},
    {"but there is so much new stuff to make too", -310},
};

void selectMenuEntry(int entry) {
    // The selection is written only while this AudioLock is held, for the scope of the function.
    AudioLock lock;
    menuSelection = entry;
}

}  // namespace

void applyMenuUnits() {
    setTitleProjection();
}

void menuTextAt(const char* text, float x, float y, float scale, float lineWidth, bool centred) {
    glPushMatrix();
    glTranslatef(x, y, 0);
    drawText(text, scale, lineWidth, centred);
    glPopMatrix();
}

void drawAlbumMenu() {
    applyMenuUnits();

    glColor4f(1, 1, 1, 1);
    menuTextAt("quillorn", 0, 250, 42, 3, true);
    glColor4f(0.5f, 0.5f, 0.5f, 1);
    menuTextAt("tam orrel", 0, 210, 18, 1, true);

    for (int i = 0; i < 6; ++i) {
        // The finished games are orange, the unfinished ones blue.
        if (i == 0 || i == 5) glColor4f(1, 0.4f, 0.1f, 1);
        else glColor4f(0.1f, 0.4f, 1, 1);
        // Entries step down 40 units from 140: entry 0 at y 140, entry 5 at 140 - 200 = -60.
        const float x = -200, y = 140.0f - 40.0f * i;
        menuTextAt(menuEntries[i], x, y, 18, 2, false);
        // The box runs from x - 10 to x + 420 and from y - 10 to y + 30. For entry 2 (y 60) that
        // is x -210..220 and y 50..90.
        if (i == menuSelection) {
            glLineWidth(lineScale);
            glBegin(GL_LINE_LOOP);
            glVertex2f(x - 10, y - 10);
            glVertex2f(x + 420, y - 10);
            glVertex2f(x + 420, y + 30);
            glVertex2f(x - 10, y + 30);
            glEnd();
        }
    }

    glColor4f(0.3f, 0.3f, 0.3f, 1);
    for (const NoteLine& line : noteLines) menuTextAt(line.text, 0, line.y, 12, 1, true);
}

void albumMenuKey(int key, int /*unicode*/) {
    // The selection is read once, so both bounds checks test the same value.
    const int selected = menuSelection;
    switch (key) {
        case kKeyUp:
            // The selection stops at 0 and 5 rather than wrapping.
            if (selected > 0) selectMenuEntry(selected - 1);
            break;
        case kKeyDown:
            if (selected < 5) selectMenuEntry(selected + 1);
            break;
        case kKeyReturn:
        case kKeyZ:
            startGame();
            break;
        default:
            break;
    }
}
