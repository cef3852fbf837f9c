// The graph of nodes: selection for linking in the graph scene, bumps between nodes that
// touch, each node's orbit, pull and shrinking, and the removal of dead nodes with what
// their links leave behind.
#include <cmath>

#include "shared/skerry_world/skerry_world.h"

namespace {

float distance(float ax, float ay, float bx, float by) {
    const float dx = ax - bx, dy = ay - by;
    return std::sqrt(dx * dx + dy * dy);
}

bool linksTo(const SkerryGraphNode& from, int32_t id) {
    for (int32_t l : from.links) {
        if (l == id) return true;
    }
    return false;
}

}  // namespace

void SkerryWorld::updateGraph() {
    if (scene == kSkerryGraph) selectForLinking();
    bumpNodes();
    walkGraphNodes();
    const SkerryGraphNode* target = node(linkTargetNodeId);
    if (linkTargetNodeId != 0 && (!target || !target->pending)) linkTargetNodeId = 0;
}

void SkerryWorld::selectForLinking() {
    int32_t newSelected = selectedNodeId;
    float best1 = 5, best2 = 5;
    const SkerryGraphNode* selected = node(selectedNodeId);
    for (const auto& [id, n] : graphNodes) {
        const float e = distance(n.x, n.y, cursorX, cursorY) - n.size;
        if (e < best1 && selectedNodeId == 0 && !n.pending && n.links.size() < 3) {
            newSelected = id;
            best1 = e;
        }
        if (e < best2 && selected && n.pending && !linksTo(*selected, id) && n.inCount < 3) {
            linkTargetNodeId = id;
            best2 = e;
        }
    }
    selectedNodeId = newSelected;
}

void SkerryWorld::bumpNodes() {
    for (auto& [idA, a] : graphNodes) {
        if (a.pending || a.cooldown >= 1) continue;
        for (auto& [idB, b] : graphNodes) {
            if (idB == idA || b.cooldown >= 1 || b.pending) continue;
            if (distance(a.x, a.y, b.x, b.y) >= 2 * (a.size + b.size)) continue;
            a.size -= 0.1f;
            b.size -= 0.1f;
            queueCreature(b.x, b.y, (a.marked || b.marked) ? 1 : 0);
            a.cooldown = b.cooldown = 5;
            const float s = a.size + b.size;
            const Vec3 n = unitOrZero(a.x - b.x, a.y - b.y);
            a.x += 1.02f * s * n.x;
            a.y += 1.02f * s * n.y;
            b.x -= 1.02f * s * n.x;
            b.y -= 1.02f * s * n.y;
            a.vx += 0.1f * n.x;
            a.vy += 0.1f * n.y;
            b.vx -= 0.1f * n.x;
            b.vy -= 0.1f * n.y;
            break;
        }
    }
}

void SkerryWorld::walkGraphNodes() {
    for (auto it = graphNodes.begin(); it != graphNodes.end();) {
        updateGraphNode(it->second);
        if (!it->second.dead) {
            ++it;
            continue;
        }
        removeGraphNode(it->second);
        // Removal changes other nodes, never the map: erase through the walk's iterator.
        it = graphNodes.erase(it);
        recountInLinks();
    }
}

void SkerryWorld::updateGraphNode(SkerryGraphNode& n) {
    if (n.size <= 0) n.dead = true;
    if (n.cooldown > 0) n.cooldown -= 1;
    if (n.dead) return;
    if (n.pending) {
        if (n.inCount > 0) return;
        n.pending = false;
        food.emplace_back(n.x, n.y);
    }
    const float phase = static_cast<float>(tickCount) / n.period;
    const float sgn = (n.id % 2 == 0) ? 1.0f : -1.0f;
    n.vx += (n.orbitRadius * std::sin(phase) - n.x) * 0.0001f;
    n.vy += (n.orbitRadius * std::cos(phase) * sgn - n.y) * 0.0001f;
    const float dx = cursorX - n.x, dy = cursorY - n.y;
    const float d2 = dx * dx + dy * dy;
    if (d2 > 1) {
        n.vx += dx * 0.01f / (d2 * d2);
        n.vy += dy * 0.01f / (d2 * d2);
    }
    const float k = scene == kSkerryGraph ? 0.25f : 1.0f;
    n.x += k * n.vx;
    n.y += k * n.vy;
    n.vx *= 0.99f;
    n.vy *= 0.99f;
    if (scene == kSkerryCut) n.size -= n.size < 0.4f ? 0.003f : 0.0001f;
    else if (scene != kSkerryGraph) n.size -= 0.002f;
    n.size -= std::sqrt(static_cast<float>(n.links.size())) * 0.002f;
    for (int32_t l : n.links) {
        if (SkerryGraphNode* m = node(l)) m->size += 0.003f;
    }
}

void SkerryWorld::removeGraphNode(SkerryGraphNode& n) {
    queueCreature(n.x, n.y, n.marked ? 1 : 0);
    if (selectedNodeId == n.id) selectedNodeId = 0;
    if (linkTargetNodeId == n.id) linkTargetNodeId = 0;
    for (int32_t l : n.links) {
        if (SkerryGraphNode* m = node(l)) food.emplace_back(m->x, m->y);
    }
    for (auto& [id, m] : graphNodes) {
        if (id == n.id || !linksTo(m, n.id)) continue;
        m.links.clear();
        m.pending = false;
        m.marked = true;
    }
}

// A node's in-count is the number of links that point to it. Removing a node drops its
// own links and every link of the nodes that pointed to it, so the counts are taken anew
// from the links that remain (also for nodes those dropped links pointed to).
void SkerryWorld::recountInLinks() {
    for (auto& [id, n] : graphNodes) n.inCount = 0;
    for (auto& [id, n] : graphNodes) {
        for (int32_t l : n.links) {
            if (SkerryGraphNode* m = node(l)) m->inCount += 1;
        }
    }
}
