// skerry's game: the Skerry world run as this program runs it. A title scene stands in
// front of the piece, its beat is faster (7350 samples), the last scene starts the piece
// over instead of ending it, a game left alone for 512 beats starts over too, and the
// world's sounds become this program's sound events. The rules themselves are the
// world's (shared/skerry_world); everything here is what the program decides about them.
#pragma once
#include <cstdint>
#include <memory>

#include "shared/skerry_world/skerry_world.h"

namespace skerry {

// Scenes as this program numbers them. gamePhase holds the number; the music and the
// drawing choose by it.
enum Scene : int32_t {
    kTitle = 0,   // the title card over a world where nothing spawns
    kOpen = 1,    // wanderers come and go (the world's open scene)
    kCut = 2,     // the path was cut: sentences
    kRings = 3,   // the scene ring and shots
    kGraph = 4,   // wanderers became nodes to link
    kMarks = 5,   // grid cubes turn into marks and waves
    kCatch = 6,   // special spheres catch wanderers
    kFinale = 7,  // trails, then the piece starts over
};

// This program's number of a world scene.
int32_t sceneNumber(int32_t worldScene);

constexpr uint32_t kTickSamples = 705;
constexpr uint32_t kBeatSamples = 7350;
// Beats in scenes 1 to 6 without any mouse input after which the game starts over.
constexpr int32_t kIdleBeatLimit = 511;

// The world's rules as this program has them: a graph scene of 96 beats, a click that
// sets a sphere special, low sphere colours more often, and its own sentences.
SkerryRules skerryRules();

// Wanderers caught, from the start of the program: a new game keeps them.
extern int32_t score;

// One game, from its start in the title scene to the frame that replaces it. Building it
// restarts the music and publishes scene 0 in gamePhase.
class Game : private SkerryCues {
public:
    Game();
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One 16 ms tick: the title's fade, the beat when the game clock crosses one, then the
    // world's tick with the pointer of the last motion.
    void step(const SkerryPointer& pointer);
    // The game's beat: the idle rule, then the world's beat.
    void beat();
    // Any button: the title gives way to scene 1; button 1 then also clicks in the world.
    void mouseDown(uint8_t button);
    void mouseUp(uint8_t button);
    // At most one motion particle a tick; any motion keeps the game alive.
    void mouseMove(float dx, float dy);

    // The scene in this program's numbering.
    int32_t scene() const;
    // Whether the frame should replace this game by a new one once it is drawn.
    bool restartRequested() const { return restart; }

    std::unique_ptr<SkerryWorld> world;
    uint32_t gameClock = 0;
    uint32_t tickCount = 0;
    float titleAlpha = 0;
    int32_t idleBeats = 0;
    // How many times the noise repeats across and up the screen; finer with every scene.
    int32_t noiseTilingX = 1, noiseTilingY = 1;

private:
    void sceneEntered(int32_t scene) override;
    void creatureReleased() override;
    void sound(SkerrySound sound, Vec3 at) override;
    void finale() override;
    float jitter() override;
    void publishScene();

    bool restart = false;
};

// One step of this program's noise tiling growth, with r = rng() % 4: finer across for 0
// and 1, up for 2, and for 3 up once the tiling is at least half as wide again as it is
// high (integer halves), else across.
void growTiling(int32_t& x, int32_t& y, uint32_t r);

}  // namespace skerry
