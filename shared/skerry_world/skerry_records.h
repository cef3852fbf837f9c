// The objects of the Skerry world: plain records the world's rules move, grow, feed and
// turn into each other. Positions are on the arena plane (x -30..30, y -20..20) unless a
// z is given; the world owns every record and removes one once its dead or done flag is
// seen at the start of its list's walk.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/frame/frame.h"

class SkerryWorld;

struct SkerryDart {
    SkerryDart();
    float x, y, vx = 0, vy = 0, targetX = 0, targetY = 0, driftX = 0, driftY = 0;
    float heading;  // radians
    bool done = false, seeking = false;
    float size;
    int32_t feeds = 0;

    void update();
    // Sends the dart to the square-spiral point `slot` steps of 4 units out from a centre.
    void moveToSpiralSlot(float centreX, float centreY, int32_t slot);
};

struct SkerryGraphNode {
    SkerryGraphNode(float x, float y, float size, bool pending, int32_t id);
    float x, y, vx = 0, vy = 0, size;
    int32_t id;
    std::vector<int32_t> links;  // ids of the nodes this one links to
    bool dead = false, pending, marked = false;
    float period, orbitRadius;
    int32_t inCount = 0;  // links pointing to this node
    int32_t cooldown = 0;
};

struct SkerryFood {
    SkerryFood(float x, float y);
    float x, y, vx = 0, vy = 0;
    bool growing = false, dead = false, special;
    float size = 0, value;
    int32_t charges = 5;
};

struct SkerryWanderer {
    SkerryWanderer();
    float x = 0, y = 0, targetX = 0, targetY = 0;
    bool dead = false, special, attracted = false;
};

struct SkerryGridCube {
    // Born dead once the world has made its cap of cubes; otherwise takes a cell.
    SkerryGridCube(SkerryWorld& world, float x, float y, float z);
    float x, y, z;
    int32_t cellI = -1, cellJ = -1, layer = -1, wait = 0;
    bool dead = false;
    float r, g, b;
};

struct SkerrySphere {
    SkerrySphere(float x, float y, int32_t colour);
    float x, y;
    int32_t colour;  // 0..6, a row of skerryPalette
    float size = 0;
    bool growing = true, dead = false, special = false;
};

struct SkerryCursorParticle {
    SkerryCursorParticle(Vec3 position, Vec3 velocity);
    float x, y, z, vx, vy, vz;
    int32_t age = 0, colour;
    bool dead = false;
};

struct SkerryShot {
    float x, y, z;
    float dx, dy, dz;  // unit direction (zero when it had no length)
    bool dead = false;
};

struct SkerryRing {
    // The scene ring: at the origin, charge 40, persistent.
    SkerryRing();
    // A ring made from a special food: charge 30, not persistent.
    SkerryRing(float x, float y);
    float x = 0, y = 0, vx = 0, vy = 0;
    int32_t ticks = 0, charge = 40, spent = 0;
    bool persistent = true, calm = false, armed = false;
};

struct SkerrySlab {
    float x, y;
    bool active = false, dead = false;
    float angle = 0;  // degrees
};

struct SkerrySpark {
    float x0, y0, z0, x1, y1, z1;
    int32_t age = 0;
    bool done = false;
};

struct SkerryFloatingText {
    float x, y;
    const char* text;
    int32_t age = 0;
    bool big;
};

struct SkerryWave {
    float x, y;
    int32_t counter, life;
    float startAngle, endAngle;
};

struct SkerryCreaturePart {
    SkerryCreaturePart(int32_t colour, float x, float y, float z, uint8_t kind);
    int32_t colour;
    float x, y, z;
    Vec3 spinAxis, direction;
    float length = 0.025f, width = 1.0f;
    uint8_t kind;
};

struct SkerryCreature {
    SkerryCreature(float x, float y, uint8_t kind);
    std::vector<SkerryCreaturePart> parts;  // seven
    float x, y;
    bool dead = false;
    uint8_t kind;  // 1: the path leaves a sphere where it eats one

    void grow();
};
