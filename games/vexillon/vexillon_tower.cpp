/*
 * Simulates the tower of words, the monsters and the sparks, all held in shared globals. Blocks
 * live in wordBlocks by slot number, and links store those numbers, so a freed slot is unlinked
 * before it is emptied and then reused through freeWordSlots. Typed words become blocks held by
 * springs, and corpus lines are dropped onto the tower's four walls through towerIo. Each
 * typingGameTick fires typingGameBeat on beat boundaries, then steps every block, removes the
 * marked ones and moves the phase on: typing, sinking once the corpus or Escape ends it, monsters
 * once no corpus line sinks, and ending once no typed block is left. Monsters and sparks are
 * stepped last.
 */
#include "games/vexillon/vexillon_tower.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"
#include "games/vexillon/vexillon_camera.h"
#include "games/vexillon/vexillon_sound.h"

namespace vexillon {

// Slots can be null; a block's index equals its slot, and links refer to slots.
std::vector<std::unique_ptr<VexillonWord>> wordBlocks;
std::vector<int32_t> freeWordSlots;
std::vector<VexillonMonster> monsters;
std::vector<VexillonSpark> sparks;
std::string currentWord;
// While monsters attack, the beats of slow spawning left from 300; in the ending, the ticks left
// of the fade.
int32_t phaseTimer = 0;
int32_t previousWordIndex = -1;
int64_t sampleClock = 0;
float towerScale = 2, towerRange = 12;
bool typedOnGround = true, prevTypedOnGround = true, typedBlockExists = false, corpusSinking = false;
int32_t beatsSinceWord = 0;
float dropRate = 0, dropTarget = 0;
Model monsterModel;

const std::string allowedCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";

namespace {
// Until beginTyping installs the run's callbacks there is no corpus and nothing is logged.
bool noCorpus(std::string&) { return false; }
void noWord(const std::string&) {}
void noDivider() {}

// Below this a link's two ends are one point and its spring has no direction: its pull
// would be 0 x infinity, a NaN that spreads through every linked block.
constexpr float kMinSpringLength = 0.0001f;

Vec3 horizontalUnit(Vec3 v) { return normalize3({v.x, v.y, 0}); }

// -20 to 20: the place along a tower wall.
int32_t wallOffset() { return static_cast<int32_t>(randomInt(41)) - 20; }

void spawnInto() { monsters.push_back(spawnMonster()); }
}  // namespace

TowerIo towerIo{noCorpus, noWord, noDivider};

// textUp is normal x right, so the text stands upright on a block facing horizontally; halfWidth
// is half the text's width at size 3.
VexillonWord::VexillonWord(int32_t slot, Vec3 position, Vec3 right, Vec3 normal, const std::string& text)
    : position(position),
      right(right),
      normal(normal),
      textUp(cross(normal, right)),
      text(text),
      index(slot),
      halfWidth(measureText(text.c_str(), 3) / 2) {}

void resetTower() {
    wordBlocks.clear();
    freeWordSlots.clear();
    monsters.clear();
    sparks.clear();
    currentWord.clear();
    phaseTimer = 0;
    previousWordIndex = -1;
    sampleClock = 0;
    towerScale = 2;
    towerRange = 12;
    typedOnGround = prevTypedOnGround = true;
    typedBlockExists = corpusSinking = false;
    beatsSinceWord = 0;
    dropRate = dropTarget = 0;
    gamePhase.store(kTyping);
}

// The last freed slot is reused first; otherwise an empty slot is appended and filled, so index
// and slot always agree.
VexillonWord* createWord(const std::string& text, Vec3 position, Vec3 right, Vec3 normal) {
    int32_t slot;
    if (!freeWordSlots.empty()) {
        slot = freeWordSlots.back();
        freeWordSlots.pop_back();
    } else {
        slot = static_cast<int32_t>(wordBlocks.size());
        wordBlocks.emplace_back();
    }
    wordBlocks[slot] = std::make_unique<VexillonWord>(slot, position, right, normal, text);
    return wordBlocks[slot].get();
}

// Links go both ways, so every link a block holds is also held by the other end.
void linkWords(VexillonWord& a, VexillonWord& b) {
    b.links.push_back(a.index);
    a.links.push_back(b.index);
}

// Skips itself and empty slots; it must run before the slot is freed, since a reused slot would
// otherwise inherit stale links.
void unlinkWord(VexillonWord& block) {
    for (int32_t other : block.links) {
        if (other == block.index || !wordBlocks[other]) continue;
        auto& links = wordBlocks[other]->links;
        links.erase(std::remove(links.begin(), links.end(), block.index), links.end());
    }
    block.links.clear();
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The unsigned char cast keeps tolower defined for bytes above 127.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void addLetter(int ch) {
    if (ch == 0 || allowedCharacters.find(static_cast<char>(ch)) == std::string::npos) return;
    currentWord.push_back(static_cast<char>(ch));
    // Sparks at the right-hand end of the word as the camera sees it.
    const Vec3 n = normalize3(cameraEye - dropPoint);
    const float w = measureText(currentWord.c_str(), 3);
    // (-n.y, n.x, 0) is the right vector finishWord gives the block, so the sparks mark where the
    // coming word's text ends.
    const Vec3 at = dropPoint + Vec3{-n.y, n.x, 0} * (w * 0.5f);
    for (int i = 0; i < 4; ++i) sparks.push_back(makeSpark(at, n));
}

void finishWord() {
    if (currentWord.empty()) return;
    // Logged before the phase is checked, so a word is logged even in a phase that makes no block
    // from it.
    towerIo.logWord(currentWord);
    beatsSinceWord = 0;
    if (equalsIgnoreCase(currentWord, "quit")) quitRequested = true;  // and it still becomes a block

    const int32_t phase = gamePhase.load();
    if (phase == kTyping) {
        const Vec3 n = normalize3(cameraEye - dropPoint);
        VexillonWord* b = createWord(currentWord, dropPoint, {-n.y, n.x, 0}, n);
        // The previous block may have been removed, or its slot reused by this very block.
        if (previousWordIndex >= 0 && previousWordIndex < static_cast<int32_t>(wordBlocks.size()) &&
            wordBlocks[previousWordIndex] && previousWordIndex != b->index) {
            linkWords(*wordBlocks[previousWordIndex], *b);
        }
        previousWordIndex = b->index;
        for (auto& slot : wordBlocks) {
            VexillonWord* o = slot.get();
            if (!o || o == b) continue;
            // Same-text blocks within a distance of 100 are linked; corpus lines more than 50 away
            // in height are skipped first.
            if (o->corpus && std::fabs(o->position.z - b->position.z) >= 50) continue;
            const Vec3 d = o->position - b->position;
            if (equalsIgnoreCase(o->text, b->text) && dot(d, d) < 10000) linkWords(*o, *b);
        }
        // A nudge sideways, and back toward the axis when the focus has wandered off, so
        // the next word lands beside this one.
        const float a = static_cast<float>(rng() % 1000) * kTwoPi / 1000.0f;
        Vec3 v{0.05f * std::sin(a), 0.05f * std::cos(a), 0};
        // Past a distance of 10 from the axis (squared 100) the nudge also pulls 0.05 back toward
        // it.
        if (dropPoint.x * dropPoint.x + dropPoint.y * dropPoint.y > 100) v = v + horizontalUnit(dropPoint) * -0.05f;
        focusVelocity = focusVelocity + v;
        // The block moves against the nudge and falls at 0.1 a tick.
        b->velocity = {-v.x, -v.y, -0.1f};
    } else if (phase == kMonsters) {
        // While the monsters attack, a word faces the axis and is treated as a corpus line: it
        // sinks unless it links to a typed block of the same text within 50 in height.
        const Vec3 n = horizontalUnit(dropPoint) * -1.0f;
        VexillonWord* b = createWord(currentWord, dropPoint, {-n.y, n.x, 0}, n);
        b->corpus = true;
        previousWordIndex = b->index;
        for (auto& slot : wordBlocks) {
            VexillonWord* o = slot.get();
            if (!o || o == b || o->corpus) continue;
            if (std::fabs(o->position.z - b->position.z) < 50 && equalsIgnoreCase(o->text, b->text))
                linkWords(*o, *b);
        }
    }
    currentWord.clear();
}

void setPhase(int32_t phase) {
    // The pending word is finished under the old phase, which it reads.
    finishWord();
    if (phase == kSinking) {
        towerIo.logDivider();
        // The tower freezes: no velocity or impulse survives into the sinking.
        for (auto& b : wordBlocks) {
            if (!b) continue;
            b->velocity = {};
            b->impulse = {};
        }
    } else if (phase == kMonsters) {
        // One monster at once, then 300 beats of spawning every fourth beat.
        spawnInto();
        phaseTimer = 300;
    }
    gamePhase.store(phase);
}

void dropCorpusLine(float height) {
    std::string line;
    if (!towerIo.nextCorpusLine(line)) {
        // Only the typing phase moves on, so an empty corpus sends even the first tower into
        // sinking.
        if (gamePhase.load() == kTyping) setPhase(kSinking);
        return;
    }
    // At the start 12 x 2 = 24: each line lands on a wall 24 from the axis.
    const float w = towerRange * towerScale;
    const uint32_t side = rng() & 3;
    const float r = static_cast<float>(wallOffset());
    Vec3 position, normal;
    // The normal points inward from the chosen wall.
    switch (side) {
        case 0: position = {-w, r, height}; normal = {1, 0, 0}; break;
        case 1: position = {r, -w, height}; normal = {0, 1, 0}; break;
        case 2: position = {w, r, height}; normal = {-1, 0, 0}; break;
        default: position = {r, w, height}; normal = {0, -1, 0}; break;
    }
    createWord(line, position, {-normal.y, normal.x, 0}, normal)->corpus = true;
}

void buildFirstTower() {
    struct Stretch {
        float bound, step;
    };
    const Stretch stretches[] = {{40, 0.5f}, {80, 1}, {120, 2}, {200, 3}};
    float h = 0.5f;
    for (const Stretch& s : stretches) {
        // h carries over between stretches: 79 lines from 0.5 to 39.5, 40 to 79 by 1, 80 to 118 by
        // 2 and 120 to 198 by 3, at most 166 lines.
        for (; h < s.bound; h += s.step) dropCorpusLine(h);
    }
}

void stepWord(VexillonWord& b) {
    if (b.kickTimer > 0) --b.kickTimer;
    const int32_t phase = gamePhase.load();
    auto drift = [&] {
        b.position = b.position + b.velocity;
        // Velocity loses 6% a tick.
        b.velocity = b.velocity * 0.94f;
        // Once no typed block touched the ground the tick before, everything drifts down 0.02 a
        // tick.
        if (phase == kMonsters && !prevTypedOnGround) b.position.z -= 0.02f;
    };
    if (!b.corpus) {
        typedBlockExists = true;
        // A typed block reaching the ground is pinned at 0 and never moves again.
        if (b.position.z <= 0) {
            typedOnGround = true;
            b.position.z = 0;
            return;
        }
        drift();
        return;
    }
    if (phase == kMonsters) drift();
    // An unlinked corpus line sinks, 1 a tick while sinking, 0.04 otherwise; any such line keeps
    // the sinking phase going.
    if (b.links.empty()) {
        corpusSinking = true;
        b.position.z -= phase == kSinking ? 1.0f : 0.04f;
    }
    // Removed by typingGameTick in the same pass, after this step.
    if (b.position.z < 0) b.remove = true;
}

void pullLinkedWords(VexillonWord& b) {
    if (b.position.z <= 0) return;
    const int32_t phase = gamePhase.load();
    float settle;
    if (phase == kTyping) {
        // While typing only typed blocks feel springs; corpus lines stay where they landed.
        if (b.corpus) return;
        const float l = static_cast<float>(b.links.size());
        for (int32_t i : b.links) {
            const VexillonWord& o = *wordBlocks[i];
            const Vec3 d = o.position - b.position;
            const float dist = std::sqrt(dot(d, d));
            if (dist >= kMinSpringLength) {
                // A spring of rest length 10, twice as strong toward a corpus line.
                const float f = (dist - 10) * (0.015f / dist) * (o.corpus ? 2.0f : 1.0f) / l;
                b.impulse = b.impulse + d * f;
            }
            // The loop only runs with links, so l is never 0 here.
            b.impulse = b.impulse + o.impulse * (0.005f / l);
        }
        b.impulse.z -= 0.01f;  // gravity
        settle = 0.005f;
    } else if (phase == kMonsters) {
        for (int32_t i : b.links) b.impulse = b.impulse + wordBlocks[i]->velocity * 0.05f;
        settle = 0.003f;
    } else {
        return;
    }
    // Small forces build up over beats until they release as a kick.
    float* impulse[3] = {&b.impulse.x, &b.impulse.y, &b.impulse.z};
    float* velocity[3] = {&b.velocity.x, &b.velocity.y, &b.velocity.z};
    for (int c = 0; c < 3; ++c) {
        // Gravity alone, -0.01 a beat, passes 0.2 on the 21st beat and becomes a kick of -0.21,
        // leaving -0.105.
        if (std::fabs(*impulse[c]) > 0.2f) {
            b.kickTimer = 24;
            *velocity[c] += *impulse[c];
            *impulse[c] *= 0.5f;
        } else if (std::fabs(*impulse[c]) < settle) {
            *impulse[c] = 0;
        }
    }
}

void typingGameTick() {
    // The beat fires on the tick whose span crosses a multiple of kSamplesPerBeat, before the
    // clock moves on.
    if ((sampleClock + kSamplesPerTick) / kSamplesPerBeat != sampleClock / kSamplesPerBeat) typingGameBeat();
    sampleClock += kSamplesPerTick;
    orbitStep();

    prevTypedOnGround = typedOnGround;
    // stepWord sets these afresh each tick; the previous ground flag drives the monsters' drift.
    typedOnGround = typedBlockExists = corpusSinking = false;
    float highest = 0;
    for (size_t i = 0; i < wordBlocks.size(); ++i) {
        VexillonWord* b = wordBlocks[i].get();
        if (!b) continue;
        stepWord(*b);
        if (!b->corpus) highest = std::max(highest, b->position.z);
        // Unlinked before the slot is emptied, and the slot is freed for reuse.
        if (b->remove) {
            unlinkWord(*b);
            wordBlocks[i].reset();
            freeWordSlots.push_back(static_cast<int32_t>(i));
        }
    }

    const int32_t phase = gamePhase.load();
    switch (phase) {
        case kTyping:
            focusStep(kTyping, highest);
            break;
        case kSinking:
            // Sinking ends when no unlinked corpus line is left falling.
            if (!corpusSinking) setPhase(kMonsters);
            focusStep(kSinking, highest);
            break;
        case kMonsters:
            // With no typed block left, the ending starts with 300 ticks of fade.
            if (!typedBlockExists) {
                finishWord();
                phaseTimer = 300;
                gamePhase.store(kEnding);
            }
            // The tower square widens while the monsters attack: one step a tick.
            if (towerScale < 4) towerScale += 0.004f;
            if (towerRange < 96) towerRange += 0.1f;
            focusStep(kMonsters, highest);
            break;
        case kEnding:
            if (--phaseTimer <= 0) quitRequested = true;
            break;
        default:
            break;
    }

    for (size_t i = 0; i < monsters.size();) {
        stepMonster(monsters[i]);
        if (monsters[i].dead) {
            // Copied before the erase, which would invalidate the reference; i stays put after an
            // erase.
            const VexillonMonster burst = monsters[i];
            monsters.erase(monsters.begin() + static_cast<std::ptrdiff_t>(i));
            burstMonster(burst);
        } else {
            ++i;
        }
    }

    for (VexillonSpark& s : sparks) {
        s.position = s.position + s.velocity;
        s.life -= 0.0025f;
        // Each tick takes 0.0025 of life; a spark goes with its last step.
        s.dead = s.life <= 0.0025f;
    }
    sparks.erase(std::remove_if(sparks.begin(), sparks.end(), [](const VexillonSpark& s) { return s.dead; }),
                 sparks.end());
}

void typingGameBeat() {
    // Counts beats since the last finished word, which finishWord resets; the log reads it for
    // line ends.
    ++beatsSinceWord;
    for (auto& b : wordBlocks) {
        if (b) pullLinkedWords(*b);
    }
    const int32_t phase = gamePhase.load();
    if (phase == kTyping) {
        const int32_t rate = static_cast<int32_t>(dropRate);
        // A rate of 0 drops a line every beat, a rate r about one beat in r; lines land 200 above
        // the camera's focus.
        if (rate == 0 || rng() % static_cast<uint32_t>(rate) == 0) dropCorpusLine(cameraFocus.z + 200);
        auto newTarget = [] { return static_cast<float>((rng() & 31) + 8); };
        // The rate creeps 0.01 a beat toward a target of 8 to 39, and reaching it draws a new
        // target.
        if (dropTarget > dropRate) {
            dropRate += 0.01f;
            if (dropRate >= dropTarget) dropTarget = newTarget();
        } else if (dropTarget < dropRate) {
            dropRate -= 0.01f;
            if (dropRate <= dropTarget) dropTarget = newTarget();
        }
    } else if (phase == kMonsters) {
        const int64_t k = sampleClock / kSamplesPerBeat;
        // A monster every fourth beat for the first 300 beats, then every second.
        if (phaseTimer != 0) {
            --phaseTimer;
            if (k % 4 == 0) spawnInto();
        } else if (k % 2 == 0) {
            spawnInto();
        }
    }
}

void onEscapeKey() {
    switch (gamePhase.load()) {
        case kTyping:
            finishWord();
            // The word is finished before setPhase, which would finish it too.
            setPhase(kSinking);
            break;
        case kMonsters: {
            // With no monster left, Escape quits; otherwise it gives up the lowest typed block.
            if (monsters.empty()) {
                quitRequested = true;
                break;
            }
            VexillonWord* lowest = nullptr;
            for (auto& b : wordBlocks) {
                if (b && !b->corpus && (!lowest || b->position.z < lowest->position.z)) lowest = b.get();
            }
            if (lowest) {
                lowest->remove = true;
                playSfx(kSfxHit, lowest->position.x, lowest->position.y, lowest->position.z);
            }
            break;
        }
        case kEnding:
            // Shortens the fade; fadeGain never lets the gain go below 0.
            --phaseTimer;
            break;
        default:
            break;
    }
}

VexillonMonster spawnMonster() {
    VexillonMonster m;
    const uint32_t edge = rng() & 3;
    // r is -512 to 511, the place along a side of the 1024 square.
    const float r = static_cast<float>(static_cast<int32_t>(rng() & 1023) - 512);
    switch (edge) {
        case 0: m.position = {-512, r, 0}; break;
        case 1: m.position = {r, -512, 0}; break;
        case 2: m.position = {512, r, 0}; break;
        default: m.position = {r, 512, 0}; break;
    }
    retargetMonster(m);
    return m;
}

void retargetMonster(VexillonMonster& m) {
    // Pools in the order an empty one passes its turn on: typed on the ground, on the
    // ground, typed and low, typed, all.
    std::vector<Vec3> pools[5];
    for (auto& slot : wordBlocks) {
        const VexillonWord* b = slot.get();
        if (!b) continue;
        const Vec3 p = b->position;
        const bool typed = !b->corpus;
        if (typed && p.z < 0.5f) pools[0].push_back(p);
        if (p.z < 0.5f) pools[1].push_back(p);
        if (typed && p.z < cameraFocus.z * 0.5f) pools[2].push_back(p);
        if (typed) pools[3].push_back(p);
        pools[4].push_back(p);
    }
    // With no block at all the monster dies at once.
    if (pools[4].empty()) {
        m.dead = true;
        return;
    }
    static const int firstPool[8] = {0, 0, 1, 2, 2, 3, 4, 4};
    // Start pool odds: 2 in 8 for pools 0, 2 and 4, 1 in 8 for pools 1 and 3; pool 4 is known to
    // be non-empty, so the search ends.
    int pool = firstPool[rng() & 7];
    while (pools[pool].empty()) ++pool;
    const Vec3 t = pools[pool][rng() % pools[pool].size()];
    // Heads horizontally for the target at 0.3 a tick.
    m.velocity = normalize3({t.x - m.position.x, t.y - m.position.y, 0}) * 0.3f;
    // Each retarget grows it by 1 up to 7 and lifts it to its size.
    if (m.size < 7) {
        m.size += 1;
        m.position.z = m.size;
    }
}

void stepMonster(VexillonMonster& m) {
    m.position = m.position + m.velocity;
    const Vec3 v = m.velocity;
    m.side = rotateAboutAxis(m.side, {-v.y, v.x, 0}, 0.05f);
    const float bound = 512.0001f;
    if (m.position.x < -bound || m.position.x > bound || m.position.y < -bound || m.position.y > bound) {
        retargetMonster(m);
        // One more step on the new heading brings it back toward the square.
        m.position = m.position + m.velocity;
    }
    // Compared with a squared distance: size 3 gives 17.6, a radius of about 4.2.
    const float reach = 1.1f * (m.size + 1) * (m.size + 1);
    for (auto& slot : wordBlocks) {
        VexillonWord* b = slot.get();
        if (!b) continue;
        // The distance with its part along the text's up axis measured in half widths.
        const Vec3 d = m.position - b->position;
        const Vec3 up = b->textUp;
        const float upLength = dot(up, up);  // 0 only for a block without a facing
        const float a = upLength > 0 ? dot(d, up) / upLength : 0;
        // A text that draws nothing has no width; it is hit only right at its centre line.
        const float halfWidth = std::max(b->halfWidth, 0.001f);
        // For example with halfWidth 5, an offset of 10 along textUp counts as 2.
        const Vec3 e = d - up * a + up * (a / halfWidth);
        if (dot(e, e) >= reach) continue;
        // There is no break: a dying monster takes every block within reach in the same tick.
        m.dead = true;
        if (!b->corpus && !b->links.empty()) {
            VexillonWord* held = nullptr;
            for (int32_t i : b->links) {
                VexillonWord& o = *wordBlocks[i];
                // -0.21 passes the 0.2 threshold, so each neighbour still above the ground kicks
                // downward on the next beat of typing or monster attack.
                o.impulse.z -= 0.21f;
                if (!held && o.corpus) held = &o;
            }
            // The first corpus line it holds is lost instead of the word.
            if (held) {
                held->remove = true;
                b->kickTimer = 24;
            } else {
                b->remove = true;
            }
        } else {
            b->remove = true;
        }
    }
}

void burstMonster(const VexillonMonster& m) {
    playSfx(kSfxHit, m.position.x, m.position.y, m.position.z);
    for (const ModelObject& object : monsterModel.objects) {
        // Vertices and normals are paired only as far as the shorter list goes.
        const size_t n = std::min(object.vertices.size(), object.normals.size());
        for (size_t i = 0; i < n; ++i) {
            // Three sparks from each vertex of the model scaled to the monster's size.
            const Vec3 at = m.position + object.vertices[i] * m.size;
            for (int k = 0; k < 3; ++k) sparks.push_back(makeSpark(at, object.normals[i]));
        }
    }
}

VexillonSpark makeSpark(Vec3 position, Vec3 direction) {
    const int32_t d1 = static_cast<int32_t>(rng() % 2001);
    const int32_t d2 = static_cast<int32_t>(rng() % 2001);
    const int32_t d3 = static_cast<int32_t>(rng() % 2001);
    VexillonSpark s;
    s.position = position;
    s.direction = direction;
    // Each axis gets -0.04 to 0.04; the first draw goes to z, the last to x.
    s.velocity = {static_cast<float>(d3 - 1000) * 0.00004f, static_cast<float>(d2 - 1000) * 0.00004f,
                  static_cast<float>(d1 - 1000) * 0.00004f};
    return s;
}

}  // namespace vexillon
