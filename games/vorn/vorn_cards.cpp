/*
 * Defines the card kinds as rows of plain functions and numbers: evaluateClick calls a kind's
 * reset, then its onCell for each covered cell, then its score and clicks functions, which read
 * only the card's count or per-colour counts and the kind's colour, value and divisor. Effect
 * kinds ignore cells and act through their effect type and amount in the Vorn class. cardsConflict
 * and each kind's minimum level decide which kinds dealCard may add to a hand.
 */
#include "games/vorn/vorn_cards.h"

#include "games/vorn/vorn_draw.h"

void cardResetCount(VornCard& card) { card.count = 0; }

void cardResetColourCounts(VornCard& card) {
    for (int32_t& n : card.counts) n = 0;
}

void cardCountColour(VornCard& card, const VornCell& cell) {
    if (cell.colour == card.info().colour) ++card.count;
}

void cardCountOtherColour(VornCard& card, const VornCell& cell) {
    if (cell.colour != card.info().colour) ++card.count;
}

void cardCountEachColour(VornCard& card, const VornCell& cell) {
    if (cell.colour >= 0 && cell.colour < kVornColourCount) ++card.counts[cell.colour];
}

void cardIgnoreCell(VornCard&, const VornCell&) {}

// Fixed cards count the cells not of their colour, so they pay only when the whole area is their
// colour: an all-blue area gives 50.
int32_t cardValueIfNone(const VornCard& card) { return card.count == 0 ? card.info().value : 0; }

// Divides before multiplying: 8 cells on a card of value 7 and divisor 3 give 8 / 3 = 2, times 7 =
// 14; a negative value costs points.
int32_t cardValuePerCells(const VornCard& card) {
    return card.count / card.info().divisor * card.info().value;
}

int32_t cardValueDiverse(const VornCard& card) {
    int32_t seen = 0;
    for (int32_t n : card.counts) seen += n > 0;
    // Indexed by the number of colours present: three colours give 3, all five give 10.
    return VORN_DIVERSITY_SCORES[seen];
}

// The CLICK kind's clicks function: one extra click while the card is active.
int32_t cardValueOne(const VornCard&) { return 1; }

int32_t cardValueZero(const VornCard&) { return 0; }

const int32_t VORN_DIVERSITY_SCORES[kVornColourCount + 1] = {0, 0, 1, 3, 6, 10};

namespace {

using namespace vorn;

// The rows that only count cells of their colour, differ in what they give for them.
constexpr VornCardKind scoreKind(int32_t minLevel, int32_t colour, int32_t value,
                                 int32_t divisor = 1) {
    // With clicks fixed at zero these kinds only score; their colour and value also decide
    // conflicts.
    return {"SCORE",        minLevel,         cardResetCount, cardCountColour, cardValuePerCells,
            cardValueZero,  drawFaceScore,    colour,         value,           kEffectNone,
            0,              divisor};
}

// Value 1, so such a card gives one click per divisor cells: 5 green cells at divisor 2 give 2
// clicks.
constexpr VornCardKind clicksKind(int32_t minLevel, int32_t colour, int32_t divisor) {
    return {"CLICKS",         minLevel,        cardResetCount, cardCountColour, cardValueZero,
            cardValuePerCells, drawFaceClicks, colour,         1,               kEffectNone,
            0,                divisor};
}

constexpr VornCardKind effectKind(const char* name, int32_t minLevel, int32_t type,
                                  int32_t amount, void (*face)(const VornCard&, float)) {
    return {name,          minLevel, cardResetCount, cardIgnoreCell, cardValueZero,
            cardValueZero, face,     0,              0,              type,
            amount,        1};
}

}  // namespace

// The fixed kinds' minimum level of 99 is above the last level, 12, so dealCard never picks them;
// kinds 4 to 6 are equal but separate kinds, so a hand may hold all three.
const VornCardKind VORN_CARD_KINDS[kVornCardKindCount] = {
    // The fixed cards: all blue, all red, all green, and each yellow cell.
    {"", 99, cardResetCount, cardCountOtherColour, cardValueIfNone, cardValueZero,
     drawFaceAllScore, 0, 50, kEffectNone, 0, 1},
    {"", 99, cardResetCount, cardCountOtherColour, cardValueIfNone, cardValueZero,
     drawFaceAllScore, 1, 70, kEffectNone, 0, 1},
    {"", 99, cardResetCount, cardCountOtherColour, cardValueZero, cardValueIfNone,
     drawFaceAllClicks, 2, 9, kEffectNone, 0, 1},
    {"", 99, cardResetCount, cardCountColour, cardValuePerCells, cardValueZero, drawFaceScore,
     3, 4, kEffectNone, 0, 1},
    // Dealt from their level on.
    scoreKind(0, 0, 1),   // 4
    scoreKind(0, 0, 1),   // 5
    scoreKind(0, 0, 1),   // 6
    scoreKind(2, 0, 1),   // 7
    scoreKind(5, 0, 2),   // 8
    scoreKind(9, 0, 3),   // 9
    scoreKind(0, 1, -2),  // 10
    scoreKind(1, 1, 2),   // 11
    scoreKind(2, 1, 2),   // 12
    scoreKind(4, 1, -3),  // 13
    scoreKind(6, 1, 1),   // 14
    scoreKind(8, 1, -4),  // 15
    scoreKind(10, 1, 3),  // 16
    scoreKind(11, 1, -5), // 17
    scoreKind(0, 2, 3, 2),   // 18
    clicksKind(2, 2, 3),     // 19
    scoreKind(4, 2, 7, 3),   // 20
    clicksKind(7, 2, 2),     // 21
    scoreKind(11, 2, 9, 2),  // 22
    scoreKind(0, 3, 4),   // 23
    scoreKind(6, 3, 6),   // 24
    scoreKind(10, 3, 8),  // 25
    {"CLEAR ROW", 4, cardResetCount, cardIgnoreCell, cardValueZero, cardValueZero,
     drawFaceClearRow, 4, 0, kEffectClearRow, 4, 1},  // 26
    clicksKind(6, 4, 1),  // 27
    scoreKind(8, 4, 9),   // 28
    {"DIVERSE COLOURS", 4, cardResetColourCounts, cardCountEachColour, cardValueDiverse,
     cardValueZero, drawFaceDiverse, -1, 0, kEffectNone, 0, 1},  // 29
    {"CLICK", 8, cardResetCount, cardIgnoreCell, cardValueZero, cardValueOne, drawFaceClick, -1,
     0, kEffectNone, 0, 1},  // 30
    effectKind("HEIGHT", 2, kEffectHeight, 1, drawFaceResize),   // 31
    effectKind("WIDTH", 3, kEffectWidth, -1, drawFaceResize),    // 32
    effectKind("HEIGHT", 4, kEffectHeight, -1, drawFaceResize),  // 33
    effectKind("WIDTH", 6, kEffectWidth, 1, drawFaceResize),     // 34
    effectKind("DOUBLE", 1, kEffectMultiply, 2, drawFaceDouble), // 35
};

namespace {

int32_t sign(int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

// The same kind always conflicts. A new effect kind conflicts only with a held effect of the same
// type and opposite sign, so HEIGHT +1 and HEIGHT -1 are never held together, and a held effect
// card never blocks another kind. Otherwise the same colour with values of different sign
// conflicts, such as red -2 and red +2, and only one card with a negative value may be held.
bool cardsConflict(const VornCard& held, int32_t kind) {
    if (held.kind == kind) return true;
    const VornCardKind& h = held.info();
    const VornCardKind& k = VORN_CARD_KINDS[kind];
    if (k.effectType != kEffectNone) {
        return h.effectType == k.effectType && sign(h.effectAmount) != sign(k.effectAmount);
    }
    if (h.effectType != kEffectNone) return false;
    if (h.colour == k.colour && sign(h.value) != sign(k.value)) return true;
    return h.value < 0 && k.value < 0;
}
