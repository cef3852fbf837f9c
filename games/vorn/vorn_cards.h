// The cards that set the rules of a click: what each kind counts among the cells of a
// click, the score and clicks it gives for them, and the effect it has while active.
#pragma once
#include <cstdint>

#include "games/vorn/vorn_board.h"

struct VornCard;

enum VornEffect : int32_t {
    kEffectNone = 0,
    kEffectWidth = 1,     // the click area's width changes by effectAmount
    kEffectHeight = 2,    // its height changes by effectAmount
    kEffectMultiply = 3,  // the click's score is multiplied by effectAmount
    kEffectClearRow = 4,  // an area row holding a cell of colour effectAmount is collected
};

struct VornCardKind {
    const char* name;  // the card's label; empty on the four fixed cards
    int32_t minLevel;  // dealt only from this level on; 99: never dealt
    void (*reset)(VornCard&);
    void (*onCell)(VornCard&, const VornCell&);
    int32_t (*score)(const VornCard&);
    int32_t (*clicks)(const VornCard&);
    void (*draw)(const VornCard&, float alpha);  // the face, under the label (vorn_draw.h)
    int32_t colour;  // the cell colour the card is about; -1 for none
    int32_t value;   // score or clicks per unit
    int32_t effectType;
    int32_t effectAmount;
    int32_t divisor;  // cells per unit of cardValuePerCells

    bool hasLabel() const { return name[0] != '\0'; }
};

constexpr int32_t kVornCardKindCount = 36;
constexpr int32_t kVornFixedKinds = 4;  // rows 0..3: always in play, never dealt
extern const VornCardKind VORN_CARD_KINDS[kVornCardKindCount];

// Score of a "DIVERSE COLOURS" card by the number of colours it saw (0 to 5).
extern const int32_t VORN_DIVERSITY_SCORES[kVornColourCount + 1];

struct VornCard {
    bool active = false;
    int32_t kind = 0;
    float x = 0, y = 0;  // centre, in the 22 x 14 layout
    int32_t count = 0;
    int32_t counts[kVornColourCount] = {};

    const VornCardKind& info() const { return VORN_CARD_KINDS[kind]; }
};

// Whether a candidate kind may not join a hand that holds `held`: two copies of one row,
// opposite resizes, one colour pulled both ways, or two penalties.
bool cardsConflict(const VornCard& held, int32_t kind);

// The rule functions of the kinds.
void cardResetCount(VornCard& card);
void cardResetColourCounts(VornCard& card);
void cardCountColour(VornCard& card, const VornCell& cell);
void cardCountOtherColour(VornCard& card, const VornCell& cell);
void cardCountEachColour(VornCard& card, const VornCell& cell);
void cardIgnoreCell(VornCard& card, const VornCell& cell);
int32_t cardValueIfNone(const VornCard& card);
int32_t cardValuePerCells(const VornCard& card);
int32_t cardValueDiverse(const VornCard& card);
int32_t cardValueOne(const VornCard& card);
int32_t cardValueZero(const VornCard& card);
