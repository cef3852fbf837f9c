/*
 * Runs the Vorn game state: the pointer picks a click area, evaluateClick runs every active hand
 * card and every fixed card over the cells under it and keeps the preview score, clicks and rows
 * to clear, and a left click applies that preview to the board. The hand is a row of six cards of
 * which slots 1 to 4 are active, and active effect cards resize the area while they stay active.
 * After each click the hand shifts and a new evaluation runs, so the preview always matches the
 * current hand and level.
 */
#include "games/vorn/vorn.h"

#include <algorithm>

#include "engine/gfx/gfx.h"

// Cumulative scores: level 0 is passed at 160, level 1 at 320; mouseDown never tests the last
// entry because its loop stops at the last level.
const int32_t VORN_LEVEL_TARGETS[kVornLevelCount] = {160,  320,  480,  800,  1280, 1920,  2720,
                                                     3680, 4800, 6080, 7520, 9120, 655360};
const int32_t VORN_LEVEL_CLICKS[kVornLevelCount] = {10, 10, 10, 10, 10, 10, 10,
                                                    10, 10, 10, 10, 10, 10};

const char* const kVornTitle = "The Crooked Lamp of Vorn";

Vorn::Vorn() {
    showTitleCard(kVornTitle, 0, 0, 0, 1, 0.5f, 0);
    useModels({});
    useTextures({});
    setFog(5, 20, 0, 0, 0);
    setClearMode(kClearAll);
    setCursorVisible(true);
    // The level-0 grant is the whole starting budget; each click costs one after its own gains are
    // added.
    clicksLeft = VORN_LEVEL_CLICKS[0];
    fillBoard(cells);
    // Cards 1 to 4 start active and apply their area effects at once, cards 0 and 5 start
    // inactive; each deal sees the cards already pushed, so the starting hand obeys the same
    // conflict and effect limits as later deals.
    for (int32_t i = 0; i < kVornHandSize; ++i) {
        VornCard card = dealCard();
        if (i >= 1 && i <= 4) {
            card.active = true;
            changeArea(card, +1);
        }
        // Overrides the dealt position of x 22 with the card's place in the row.
        card.x = static_cast<float>(i) * kVornCardSpacing;
        hand.push_back(card);
    }
    const float fixedY[kVornFixedKinds] = {10, 8.5f, 7, 5.5f};
    for (int32_t k = 0; k < kVornFixedKinds; ++k) {
        VornCard& card = fixedCards[k];
        card.active = true;
        card.kind = k;
        card.x = 19.5f;
        card.y = fixedY[k];
    }
}

Vorn::~Vorn() {
    hand.clear();
    rowsToClear.clear();
}

void Vorn::update() {
    for (VornCell& cell : cells) cell.fall();
}

void Vorn::changeArea(const VornCard& card, int32_t direction) {
    const VornCardKind& k = card.info();
    if (k.effectType == kEffectWidth) areaWidth += direction * k.effectAmount;
    if (k.effectType == kEffectHeight) areaHeight += direction * k.effectAmount;
}

// Width 3 centred on column 5 gives c0 4, c1 7 (columns 4..6); an even width 4 gives columns 3..6,
// one more below the centre than above.
VornArea Vorn::area() const {
    return {cursorCol - areaWidth / 2, cursorCol + (areaWidth + 1) / 2, cursorRow - areaHeight / 2,
            cursorRow + (areaHeight + 1) / 2};
}

VornCard Vorn::dealCard() {
    VornCard card;
    card.x = 22;
    card.y = 2;
    // Draws until a kind fits: no higher level than the current one, no conflict with any held
    // card, and no third effect card in the hand.
    while (true) {
        const int32_t kind = static_cast<int32_t>(rng() % kVornCardKindCount);
        const VornCardKind& k = VORN_CARD_KINDS[kind];
        if (k.minLevel > level) continue;
        if (std::any_of(hand.begin(), hand.end(),
                        [kind](const VornCard& held) { return cardsConflict(held, kind); })) {
            continue;
        }
        if (k.effectType != kEffectNone) {
            const auto effects = std::count_if(hand.begin(), hand.end(), [](const VornCard& held) {
                return held.info().effectType != kEffectNone;
            });
            if (effects >= 2) continue;
        }
        card.kind = kind;
        return card;
    }
}

// After the erase the old slot 1 is the front and the old slot 5 is fourth; deactivating the one
// and activating the other keeps slots 1 to 4 active and moves their area effects with them.
void Vorn::cycleHand() {
    hand.erase(hand.begin());
    hand.front().active = false;
    changeArea(hand.front(), -1);
    hand.back().active = true;
    changeArea(hand.back(), +1);
    for (VornCard& card : hand) card.x -= kVornCardSpacing;
    hand.push_back(dealCard());
    // Re-evaluates because both the active cards and the area size may have changed.
    evaluateClick();
}

namespace {

// The centre cell of an area of `size` cells along one axis, kept whole on the board.
int32_t clampCentre(float along, int32_t size) {
    // For size 3 the centre is held to 1..8, so the columns c0..c1-1 stay within 0..9; the clamp
    // comes before truncation, so a pointer left of the board gives the low bound.
    const float low = static_cast<float>(size / 2);
    const float high = static_cast<float>(10 - (size + 1) / 2);
    return static_cast<int32_t>(std::min(std::max(along, low), high));
}

}  // namespace

void Vorn::evaluateClick() {
    cursorCol = clampCentre(pointerX - kVornBoardX, areaWidth);
    cursorRow = clampCentre(pointerY - kVornBoardY, areaHeight);
    previewScore = 0;
    previewClicks = 0;
    rowsToClear.clear();
    int32_t multiplier = 1;

    // Resets come first because onCell only adds to a card's counts.
    for (VornCard& card : hand) {
        if (card.active) card.info().reset(card);
    }
    for (VornCard& card : fixedCards) card.info().reset(card);

    const VornArea a = area();
    for (int32_t c = a.c0; c < a.c1; ++c) {
        for (int32_t r = a.r0; r < a.r1; ++r) {
            const VornCell& cell = cells[vornSlot(c, r)];
            for (VornCard& card : hand) {
                if (!card.active) continue;
                const VornCardKind& k = card.info();
                k.onCell(card, cell);
                // A clear-row card's effect amount names a colour: any cell of it in the area adds
                // that cell's row.
                if (k.effectType == kEffectClearRow && cell.colour == k.effectAmount) {
                    rowsToClear.insert(r);
                }
            }
            for (VornCard& card : fixedCards) card.info().onCell(card, cell);
        }
    }
    // The collected rows' cells outside the area count for the hand only.
    for (int32_t r : rowsToClear) {
        for (int32_t c = 0; c < kVornColumns; ++c) {
            if (a.hasColumn(c)) continue;
            for (VornCard& card : hand) {
                if (card.active) card.info().onCell(card, cells[vornSlot(c, r)]);
            }
        }
    }

    auto gather = [&](const VornCard& card) {
        const VornCardKind& k = card.info();
        previewScore += k.score(card);
        previewClicks += k.clicks(card);
        if (k.effectType == kEffectMultiply) multiplier *= k.effectAmount;
    };
    for (const VornCard& card : hand) {
        if (card.active) gather(card);
    }
    for (const VornCard& card : fixedCards) gather(card);
    // Only multiply effects scale the score; the clicks total is left unmultiplied.
    previewScore *= multiplier;
}

void Vorn::applyClick() {
    clicksLeft += previewClicks;
    score += previewScore;
    bestClick = std::max(bestClick, previewScore);
    clicksMade += 1;
    // Both removals use the area and rows kept by the last evaluateClick; removeRows skips the
    // area's columns, so the two touch different columns.
    const VornArea a = area();
    removeArea(cells, a, level);
    removeRows(cells, rowsToClear, a, level);
}

void Vorn::mouseDown(float, float, uint8_t button) {
    // Ignores clicks before the first mouse move (cursorCol still -1) and once the budget is
    // spent; the board then stays as it is.
    if (button != 1 || cursorCol <= -1 || clicksLeft < 1) return;
    applyClick();
    // The last level's target has no level after it: the level stays there.
    while (level < kVornLastLevel && score >= VORN_LEVEL_TARGETS[level]) {
        level += 1;
        clicksLeft += VORN_LEVEL_CLICKS[level];
    }
    // The new card is dealt at the raised level, and the click is paid after the level grants.
    cycleHand();
    clicksLeft -= 1;
}

void Vorn::mouseMove(float x, float y, float, float) {
    // Maps screen pixels to the 22 x 14 layout the board constants use.
    pointerX = x * kVornLayoutWidth / screenWidth;
    pointerY = y * kVornLayoutHeight / screenHeight;
    evaluateClick();
}

double vornAverage(int32_t score, int32_t clicksMade) {
    return clicksMade > 0 ? static_cast<double>(score) / clicksMade : 0.0;
}
