// The platform's translation of system events into the engine's input events: every
// field the dispatcher reads arrives unchanged, and events the engine does not use
// arrive as None.
#include <gtest/gtest.h>

#include "engine/platform/keys.h"
#include "engine/platform/sdl_events.h"

namespace {

// Builds a key event from a zeroed SDL_Event, so every field a case does not set, such as the
// modifiers, reads 0. The type goes into both the event's type and the key record's type.
SDL_Event keyEvent(Uint8 type, SDLKey sym, Uint16 unicode) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.unicode = unicode;
    return e;
}

}  // namespace

// The key code and the typed character travel separately: SDLK_a with unicode 'A' must give key
// 'a' and unicode 'A', so the key's symbol and the letter typed both reach the dispatcher.
TEST(PlatformEvents, KeysKeepTheirCodeAndCharacter) {
    struct Case {
        Uint8 type;
        SDLKey sym;
        Uint16 unicode;
        InputType expected;
        int32_t key;
    } cases[] = {
        {SDL_KEYDOWN, SDLK_ESCAPE, 27, InputType::KeyDown, kKeyEscape},
        {SDL_KEYDOWN, SDLK_PRINT, 0, InputType::KeyDown, kKeyPrint},
        {SDL_KEYDOWN, SDLK_a, 'A', InputType::KeyDown, 'a'},
        {SDL_KEYUP, SDLK_UP, 0, InputType::KeyUp, kKeyUp},
        {SDL_KEYDOWN, SDLK_RETURN, 13, InputType::KeyDown, kKeyReturn},
    };
    for (const Case& c : cases) {
        const InputEvent e = translateEvent(keyEvent(c.type, c.sym, c.unicode));
        EXPECT_EQ(e.type, c.expected) << c.sym;
        EXPECT_EQ(e.key, c.key) << c.sym;
        EXPECT_EQ(e.unicode, c.unicode) << c.sym;
    }
}

TEST(PlatformEvents, MouseKeepsWindowPixelsAndMoves) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    // Positions and relative moves are copied as they stand, and the negative xrel shows that the
    // sign is kept.
    m.motion.x = 1279;
    m.motion.y = 3;
    m.motion.xrel = -7;
    m.motion.yrel = 12;
    InputEvent e = translateEvent(m);
    EXPECT_EQ(e.type, InputType::MouseMotion);
    EXPECT_EQ(e.x, 1279);
    EXPECT_EQ(e.y, 3);  // still from the top: the dispatcher turns it round
    EXPECT_EQ(e.dx, -7);
    EXPECT_EQ(e.dy, 12);

    for (Uint8 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event b{};
        b.type = type;
        b.button.x = 20;
        b.button.y = 590;
        // The wheel arrives as a button press and release. SDL numbers wheel-down 5, and the
        // engine's button field keeps that number for down and up alike.
        b.button.button = SDL_BUTTON_WHEELDOWN;
        e = translateEvent(b);
        EXPECT_EQ(e.type, type == SDL_MOUSEBUTTONDOWN ? InputType::MouseButtonDown
                                                      : InputType::MouseButtonUp);
        EXPECT_EQ(e.x, 20);
        EXPECT_EQ(e.y, 590);
        EXPECT_EQ(e.button, 5);
    }
}

TEST(PlatformEvents, FocusQuitAndTheRest) {
    SDL_Event a{};
    a.type = SDL_ACTIVEEVENT;
    a.active.state = SDL_APPINPUTFOCUS;
    a.active.gain = 0;
    EXPECT_EQ(translateEvent(a).type, InputType::Focus);
    // gained follows active.gain: 0 reports focus lost and 1 reports focus gained.
    EXPECT_FALSE(translateEvent(a).gained);
    a.active.gain = 1;
    EXPECT_TRUE(translateEvent(a).gained);

    SDL_Event q{};
    q.type = SDL_QUIT;
    EXPECT_EQ(translateEvent(q).type, InputType::Quit);

    SDL_Event r{};
    // A resize is one of the events the engine does not use, so it arrives as None.
    r.type = SDL_VIDEORESIZE;
    EXPECT_EQ(translateEvent(r).type, InputType::None);
}
