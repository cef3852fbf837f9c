// The mouse: button 1 acts on what lies under the cursor (the cursor of the last tick),
// holding it fires shots once they are armed, and motion leaves small particles behind.
#include <cmath>

#include "shared/skerry_world/skerry_world.h"
#include "engine/frame/frame.h"

namespace {

float distance2(float ax, float ay, float bx, float by) {
    const float dx = ax - bx, dy = ay - by;
    return dx * dx + dy * dy;
}

}  // namespace

// Only button 1 acts. The order matters: the text goes up first, then a pending link is made from
// the selection, then rings are fired, and only then the scene's own action runs. The text is
// "click" unless the low two bits of rng() are zero.
void SkerryWorld::mouseDown(uint8_t button) {
    if (button != 1) return;
    buttonHeld = true;
    const char* text = "click";
    if ((rng() & 3) == 0) text = sentence(rng());
    addText(cursorX, cursorY, text, false);
    // A node chosen by selectForLinking is linked on this click, before clickScene can kill or
    // change anything under the cursor.
    if (selectedNodeId != 0) linkSelected();
    clickRings();
    clickScene();
}

void SkerryWorld::mouseUp(uint8_t button) {
    if (button == 1) buttonHeld = false;
}

void SkerryWorld::linkSelected() {
    // With no target under the cursor, a new node made at the cursor by addGraphNode becomes the
    // far end of the link.
    if (linkTargetNodeId == 0) linkTargetNodeId = addGraphNode(0.1f, true, cursorX, cursorY);
    SkerryGraphNode* from = node(selectedNodeId);
    SkerryGraphNode* to = node(linkTargetNodeId);
    // The from != to check keeps a node from linking to itself.
    if (from && to && from != to) {
        from->links.push_back(to->id);
        to->inCount += 1;
        if (from->marked) to->marked = true;
    }
    // Selection and target are cleared even when no link was made, so the next click starts a
    // fresh choice.
    linkTargetNodeId = 0;
    selectedNodeId = 0;
}

void SkerryWorld::clickRings() {
    for (SkerryRing& r : rings) {
        // An armed ring fires when the cursor is within 4 units of it (squared 16).
        if (!r.armed || distance2(r.x, r.y, cursorX, cursorY) >= 16) continue;
        r.armed = false;
        for (int k = 0; k < 16; ++k) {
            const float a = kTwoPi * static_cast<float>(k) / 16;
            // Sixteen creatures go on a circle of radius 5 around the ring. For example k = 4
            // gives a = π/2 and a creature at (r.x + 5, r.y).
            queueCreature(r.x + 5 * std::sin(a), r.y + 5 * std::cos(a), 0);
        }
        // Recharged and disarmed, the ring has to count down again in updateRing before it can
        // fire.
        r.charge = 30;
    }
}

void SkerryWorld::clickScene() {
    switch (scene) {
        case kSkerryOpen:
            for (SkerryWanderer& w : wanderers) {
                if (w.dead || distance2(w.x, w.y, cursorX, cursorY) >= 10) continue;
                w.dead = true;
                if (w.special) {
                    // Every wanderer, this one too, becomes a node and the list is emptied:
                    // the walk must not go on.
                    enterScene(kSkerryGraph);
                } else {
                    addNodeFrom(w);
                }
                // Only the first wanderer in reach is taken, and food is left at the cursor only
                // when no wanderer was hit.
                return;
            }
            food.emplace_back(cursorX, cursorY);
            break;
        case kSkerryCatch:
            for (SkerrySlab& s : slabs) {
                // Every slab within √10 is toggled, not just the nearest one.
                if (distance2(s.x, s.y, cursorX, cursorY) <= 10) s.active = !s.active;
            }
            for (SkerrySphere& s : spheres) {
                if (distance2(s.x, s.y, cursorX, cursorY) > 4 * s.size * s.size) continue;
                s.special = rules.clickTogglesSphere ? !s.special : true;
            }
            break;
        case kSkerryCut:
            for (auto& [id, n] : graphNodes) {
                if (distance2(n.x, n.y, cursorX, cursorY) >= 10) continue;
                n.marked = !n.marked;
                n.size -= 0.1f;
                // Only the first node in map order within reach is marked.
                break;
            }
            break;
        default:
            break;
    }
}

void SkerryWorld::mouseMove(float dx, float dy) {
    // Once motionParticleMade is set, further moves make no particle until the flag is cleared
    // again.
    if (motionParticleMade || scene == kSkerryRingScene) return;
    motionParticleMade = true;
    const int32_t r = skerryDraw(101) - 50;
    // dy is negated to turn screen motion into world y. The small z from the draw tips the
    // particle slightly out of the plane.
    const Vec3 direction = unitOrZero(Vec3{dx, -dy, static_cast<float>(r) * 0.001f});
    // The particle trails opposite to the motion.
    addParticle(cursorX, cursorY, direction * -0.1f);
}
