/*
 * Feeds hand-built SDL events to a translator and compares the platform events that come out,
 * without opening a window. The translator remembers things between events, such as which finger
 * is down and whether the application is in the background, so the order within each event list is
 * part of the test. Coordinates go in with y down and come out in design points with y up.
 */
#include "engine/platform/sdl/SdlEventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace zen;
using Kind = PlatformEvent::Kind;

namespace {

// The default device id stands for an ordinary mouse; passing SDL_TOUCH_MOUSEID instead marks a
// click that SDL synthesised from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels like the mouse
// events.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event key(SDL_Keycode code)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    return event;
}

SDL_Event window(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// One translator sees the whole list, so its state carries over from event to event. The output is
// appended to, since an event may yield nothing or more than one result.
std::vector<PlatformEvent> translateAll(SdlEventTranslator& translator, const std::vector<SDL_Event>& events)
{
    std::vector<PlatformEvent> out;
    for (const SDL_Event& event : events) {
        translator.translate(event, out);
    }
    return out;
}

SdlEventTranslator phoneWindow()
{
    // A 640 x 960 window showing 320 x 480 design points.
    SdlEventTranslator translator;
    translator.setMapping(640, 960, 320, 480);
    return translator;
}

} // namespace

TEST(SdlEventTranslator, MouseIsTheSingleTouchInDesignPointsWithYUp)
{
    SdlEventTranslator translator = phoneWindow();
    // Pixels halve and y flips: the press at (100, 960) becomes x = 100 * 320 / 640 = 50 and y =
    // 480 - 960 / 2 = 0. The motions before the press and after the release yield nothing.
    const std::vector<PlatformEvent> out =
        translateAll(translator, {mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 960), mouseMotion(200, 480),
                                  mouseButton(SDL_MOUSEBUTTONUP, 640, 0), mouseMotion(1, 1)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::TouchBegan);
    EXPECT_FLOAT_EQ(out[0].x, 50);
    EXPECT_FLOAT_EQ(out[0].y, 0);
    EXPECT_EQ(out[1].kind, Kind::TouchMoved);
    EXPECT_FLOAT_EQ(out[1].x, 100);
    EXPECT_FLOAT_EQ(out[1].y, 240);
    EXPECT_EQ(out[2].kind, Kind::TouchEnded);
    EXPECT_FLOAT_EQ(out[2].x, 320);
    EXPECT_FLOAT_EQ(out[2].y, 480);
}

TEST(SdlEventTranslator, OnlyTheFirstFingerTouchesAndItsMouseEchoIsIgnored)
{
    SdlEventTranslator translator = phoneWindow();
    // Finger 7 owns the touch until it lifts, so finger 8 is dropped throughout. Its start at
    // (0.5, 0.25) maps to x = 0.5 * 320 = 160 and y = 480 - 0.25 * 480 = 360.
    const std::vector<PlatformEvent> out =
        translateAll(translator, {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
                                  mouseButton(SDL_MOUSEBUTTONDOWN, 320, 240, SDL_TOUCH_MOUSEID),
                                  finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),
                                  finger(SDL_FINGERUP, 8, 0.2f, 0.2f), finger(SDL_FINGERUP, 7, 0.5f, 0.5f)});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::TouchBegan);
    EXPECT_FLOAT_EQ(out[0].x, 160);
    EXPECT_FLOAT_EQ(out[0].y, 360);
    EXPECT_EQ(out[1].kind, Kind::TouchEnded);
    EXPECT_FLOAT_EQ(out[1].y, 240);
}

TEST(SdlEventTranslator, BackKeyAndLifeCycleTransitionsOnce)
{
    SdlEventTranslator translator = phoneWindow();
    // Losing focus and being minimised together give one cancel and one Background, and the two
    // return events give one Foreground. The late button release is silent because its touch was
    // already cancelled.
    const std::vector<PlatformEvent> out =
        translateAll(translator, {key(SDLK_ESCAPE), key(SDLK_AC_BACK), key(SDLK_a),
                                  mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), window(SDL_WINDOWEVENT_FOCUS_LOST),
                                  window(SDL_WINDOWEVENT_MINIMIZED), mouseButton(SDL_MOUSEBUTTONUP, 10, 10),
                                  window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    const std::vector<Kind> expected = {Kind::BackKey,        Kind::BackKey,    Kind::TouchBegan,
                                        Kind::TouchCancelled, Kind::Background, Kind::Foreground};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(out[i].kind, expected[i]) << i;
    }
}
