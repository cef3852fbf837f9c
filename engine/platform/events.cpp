/*
 * Turns SDL events into the engine's InputEvent, one for one. Key codes pass through untouched, so
 * compile-time checks tie the engine's key constants to SDL's. An event type it does not handle
 * comes out as None, with every field at its default.
 */
#include "engine/platform/events.h"

#include "engine/platform/keys.h"
#include "engine/platform/sdl_events.h"

namespace {
// Compares as int32_t, so an engine constant can be checked against SDL's key enum in a constant
// expression.
constexpr bool same(int32_t ours, SDLKey theirs) { return ours == static_cast<int32_t>(theirs); }
}  // namespace

// Key codes pass through as they come, so ours must be the system's.
static_assert(same(kKeyBackspace, SDLK_BACKSPACE) && same(kKeyTab, SDLK_TAB) &&
              same(kKeyReturn, SDLK_RETURN) && same(kKeyEscape, SDLK_ESCAPE) &&
              same(kKeySpace, SDLK_SPACE) && same(kKeyDelete, SDLK_DELETE));
static_assert(same(kKeyUp, SDLK_UP) && same(kKeyDown, SDLK_DOWN) && same(kKeyRight, SDLK_RIGHT) &&
              same(kKeyLeft, SDLK_LEFT) && same(kKeyF1, SDLK_F1) &&
              same(kKeyRightShift, SDLK_RSHIFT) && same(kKeyLeftShift, SDLK_LSHIFT) &&
              same(kKeyPrint, SDLK_PRINT));
// Printable keys use their lower-case character as the code; this checks both ends of the letters
// and the first digit.
static_assert(same('a', SDLK_a) && same('z', SDLK_z) && same('0', SDLK_0));

// Fields the event type does not use keep their defaults. Mouse y is copied as SDL gives it,
// counted from the top, unlike dispatchEvent's flipped y.
InputEvent translateEvent(const SDL_Event& event) {
    InputEvent e;
    switch (event.type) {
        case SDL_ACTIVEEVENT:
            e.type = InputType::Focus;
            e.gained = event.active.gain != 0;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = event.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp;
            e.key = event.key.keysym.sym;
            e.unicode = event.key.keysym.unicode;
            break;
        case SDL_MOUSEMOTION:
            e.type = InputType::MouseMotion;
            e.x = event.motion.x;
            e.y = event.motion.y;
            e.dx = event.motion.xrel;
            e.dy = event.motion.yrel;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e.type = event.type == SDL_MOUSEBUTTONDOWN ? InputType::MouseButtonDown
                                                       : InputType::MouseButtonUp;
            e.x = event.button.x;
            e.y = event.button.y;
            e.button = event.button.button;
            break;
        case SDL_QUIT:
            e.type = InputType::Quit;
            break;
        default:
            break;
    }
    return e;
}

// Returns false once SDL's queue is empty and leaves event unchanged; each true return takes
// exactly one system event.
bool pollEvent(InputEvent& event) {
    SDL_Event e;
    if (!SDL_PollEvent(&e)) return false;
    event = translateEvent(e);
    return true;
}
