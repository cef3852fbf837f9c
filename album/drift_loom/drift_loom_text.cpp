// What DriftLoom's creatures and exit say, and which line is on screen.
#include "album/drift_loom/drift_loom_text.h"

#include "album/drift_loom/drift_loom.h"
#include "engine/frame/frame.h"

// Eleven lines, the last empty, handed to driftLoomLine with their count while the exit is open.
const char* const DRIFTLOOM_EXIT_LINES[kDriftLoomExitLineCount] = {
    "Now you achieved to the state.",
    "Flashing you may press motion.",
    "You must find out the exit.",
    "Framework based on all CUBES.",
    "There you could be a way out.",
    "But the time will rune.",
    "You will the lost.",
    "Obligatory lost.",
    "Compelled KADR Force.",
    "Zero.",
    "",
};

// Five passages, each closed by an empty line, then the ending text.
const char* const DRIFTLOOM_CREATURE_LINES[kDriftLoomCreatureLineCount] = {
    "I am of the Lord boss,",
    "and you must find my emission.",
    "Fetch the quest of hazelnut",
    "it has been hidden away",
    "Do not unlock it using the key",
    "",
    "Where there is a hole can go under.",
    "indeed opening into GROUND",
    "Ground is not for people.",
    "So be still.",
    "",
    "I was come in from four stars.",
    "But I have stay where I am.",
    "You do not have to move to move.",
    "If you stay the same",
    "then everything will change.",
    "",
    "Listen into the music sound.",
    "it will guide when you are ready",
    "Never begin until it is time",
    "You must do failure",
    "Nothing is a failure",
    "Meditate on this.",
    "",
    "The best is not better than worst",
    "but it may do very quite good.",
    "The other three did not help things be.",
    "Objection can only decide \"it\".",
    "Listen unchanging that you can choose",
    "I cannot help you but it is much better than",
    "",
    "A thing is Worked.",
};

// The text for the current phase, chosen from one load of gamePhase: creature passages, the exit's
// lines or the ending.
const char* DriftLoom::shownLine() const {
    switch (gamePhase.load()) {
        case kDriftEnding:
            // The ending text stays for the phase's first 80 beats, then the line is empty:
            // phaseBeats 79 still shows it, 80 does not.
            return phaseBeats < 80 ? DRIFTLOOM_CREATURE_LINES[kDriftLoomEndingLine] : "";
        case kDriftExitOpen:
            // While the exit is open its lines replace the creature's, at the same lineIndex.
            return driftLoomLine(DRIFTLOOM_EXIT_LINES, kDriftLoomExitLineCount, lineIndex);
        default:
            // In every other phase, narration included, nothing shows until a creature is captured
            // and no capture is still pending.
            if (!capturedCreature || capturePending) return "";
            return driftLoomLine(DRIFTLOOM_CREATURE_LINES, kDriftLoomCreatureLineCount, lineIndex);
    }
}
