// The typing game of vexillon: typed words become blocks of 3-D text where the camera
// looks, linked to the word before them and to blocks of the same text; corpus lines
// fall onto a square tower around the z axis and sink away unless a typed word holds
// them; links pull like springs on every beat. Four phases: typing (0), sinking (1),
// monsters (2) and the ending (3). World z is up. Main thread only; headless (the
// drawing is vexillon_draw.h, the sounds vexillon_sound.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/vec.h"
#include "engine/gfx/models.h"

namespace vexillon {

enum Phase : int32_t { kTyping = 0, kSinking = 1, kMonsters = 2, kEnding = 3 };

// Samples of game time per tick and per beat (180 beats per minute).
constexpr int64_t kSamplesPerTick = 705;
constexpr int64_t kSamplesPerBeat = 14700;

// One block of text on the tower.
struct VexillonWord {
    Vec3 position;  // the centre of the text across; its base line is 1.5 below
    Vec3 velocity;  // per tick
    Vec3 right;     // unit, horizontal: the way the text runs
    Vec3 normal;    // unit, horizontal: toward the side the text reads from
    Vec3 impulse;   // link forces gathered until they release as a kick
    Vec3 textUp;    // normal x right: (0, 0, 1) for the horizontal axes used here
    std::string text;
    std::vector<int32_t> links;  // slots of linked blocks in link order; may repeat
    int32_t index;               // the block's own slot in wordBlocks
    int32_t kickTimer = 0;       // 24 after a kick, down by 1 a tick: thickens the text
    bool corpus = false;         // a corpus line, or a word typed in phase 2
    bool remove = false;         // deleted at the end of this tick's block loop
    float halfWidth;             // half the text's width at scale 3

    VexillonWord(int32_t slot, Vec3 position, Vec3 right, Vec3 normal, const std::string& text);
};

struct VexillonMonster {
    Vec3 position;
    Vec3 velocity;
    Vec3 side{0, 0, 1};  // unit; the monster rolls about its cross axis
    float size = 0;      // also its flying height
    bool dead = false;
};

struct VexillonSpark {
    Vec3 position;
    Vec3 velocity;
    Vec3 direction;  // the way its square faces
    float life = 1;  // also its half size
    bool dead = false;
};

// --- the game's state (reset by resetTower; beginTyping sets the start values)
extern std::vector<std::unique_ptr<VexillonWord>> wordBlocks;  // a block's index is its slot
extern std::vector<int32_t> freeWordSlots;                     // most recently freed last
extern std::vector<VexillonMonster> monsters;                  // in spawn order
extern std::vector<VexillonSpark> sparks;                      // in creation order
extern std::string currentWord;
extern int32_t phaseTimer;  // beats left (phase 2) or ticks left (phase 3)
extern int32_t previousWordIndex;
extern int64_t sampleClock;  // game time in samples, +705 a tick
extern float towerScale, towerRange;
extern bool typedOnGround, prevTypedOnGround, typedBlockExists, corpusSinking;
extern int32_t beatsSinceWord;
// The rate of corpus drops in phase 0 and the rate it drifts toward; at 0 a line drops
// on every beat.
extern float dropRate, dropTarget;
// The loaded "monster" model, whose vertices and normals the bursts spray sparks from.
extern Model monsterModel;

// The 63 characters addLetter accepts: a-z, A-Z, 0-9 and space.
extern const std::string allowedCharacters;

// Every block, monster and spark gone; the state as before a run.
void resetTower();

// Where corpus lines come from (vexillon_run.cpp: the run's corpus; tests a list) and
// where typed words and the phase 2 divider are logged.
struct TowerIo {
    bool (*nextCorpusLine)(std::string& line);
    void (*logWord)(const std::string& word);
    void (*logDivider)();
};
extern TowerIo towerIo;

VexillonWord* createWord(const std::string& text, Vec3 position, Vec3 right, Vec3 normal);
void linkWords(VexillonWord& a, VexillonWord& b);
void unlinkWord(VexillonWord& block);
bool equalsIgnoreCase(const std::string& a, const std::string& b);

// Keyboard input from the frame loop.
void addLetter(int ch);
void finishWord();
void onEscapeKey();

void setPhase(int32_t phase);
void dropCorpusLine(float height);
// The first tower: 166 corpus lines, close together at the bottom and further apart
// higher up (heights 0.5 to 39.5 by 0.5, 40 to 79 by 1, 80 to 118 by 2, 120 to 198 by 3).
void buildFirstTower();
void typingGameTick();
void typingGameBeat();
void stepWord(VexillonWord& block);
void pullLinkedWords(VexillonWord& block);

// A new monster at a random place on the edge of the square -512..512, aimed at a block.
VexillonMonster spawnMonster();
void retargetMonster(VexillonMonster& monster);
void stepMonster(VexillonMonster& monster);
void burstMonster(const VexillonMonster& monster);
VexillonSpark makeSpark(Vec3 position, Vec3 direction);

}  // namespace vexillon
