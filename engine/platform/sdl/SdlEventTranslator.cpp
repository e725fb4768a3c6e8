/*
 * Reduces SDL's mouse, finger, key and window events to at most one touch at a time plus back,
 * life-cycle and quit events. translateOne decides what a single event means, and translate wraps
 * it to put a cancel ahead of a Background that interrupts a touch. touching_ records which source
 * owns the current touch, so events from the other are dropped until it ends. setMapping must be
 * called again when the window or design size changes, as touch scales by the stored values.
 */
#include "engine/platform/sdl/SdlEventTranslator.h"

#include <SDL.h>

namespace zen {

void SdlEventTranslator::setMapping(int windowWidth, int windowHeight, float designWidth, float designHeight)
{
    // touch divides by these, so a size of zero or less becomes 1.
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    designWidth_ = designWidth;
    designHeight_ = designHeight;
}

PlatformEvent SdlEventTranslator::touch(PlatformEvent::Kind kind, float windowX, float windowY) const
{
    PlatformEvent out;
    out.kind = kind;
    out.x = windowX * designWidth_ / float(windowWidth_);
    // Window y runs down and design y up. With a 320x480 window showing 640x960, the point (80,
    // 120) becomes (160, 720).
    out.y = designHeight_ - windowY * designHeight_ / float(windowHeight_);
    return out;
}

std::optional<PlatformEvent> SdlEventTranslator::lifeCycle(bool background)
{
    // Minimising can bring a focus loss as well; the second of the two changes nothing and is
    // dropped.
    if (background == inBackground_) {
        return std::nullopt;
    }
    inBackground_ = background;
    PlatformEvent out;
    out.kind = background ? PlatformEvent::Kind::Background : PlatformEvent::Kind::Foreground;
    return out;
}

void SdlEventTranslator::translate(const SDL_Event& event, std::vector<PlatformEvent>& out)
{
    // Read before translateOne, which clears touching_ on going to the background.
    const Source before = touching_;
    const std::optional<PlatformEvent> translated = translateOne(event);
    if (!translated) {
        return;
    }
    if (translated->kind == PlatformEvent::Kind::Background && before != Source::None) {
        // The zeros are placeholders, not the place where the touch was.
        out.push_back(PlatformEvent{PlatformEvent::Kind::TouchCancelled, 0, 0});
    }
    out.push_back(*translated);
}

std::optional<PlatformEvent> SdlEventTranslator::translateOne(const SDL_Event& event)
{
    using Kind = PlatformEvent::Kind;
    switch (event.type) {
    case SDL_QUIT: return PlatformEvent{Kind::Quit, 0, 0};
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports fingers as a mouse; those arrive through the finger events.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            touching_ != Source::None) {
            return std::nullopt;
        }
        touching_ = Source::Mouse;
        return touch(Kind::TouchBegan, float(event.button.x), float(event.button.y));
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || touching_ != Source::Mouse) {
            return std::nullopt;
        }
        return touch(Kind::TouchMoved, float(event.motion.x), float(event.motion.y));
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            touching_ != Source::Mouse) {
            // Also drops the release of a press that going to the background has already
            // cancelled.
            return std::nullopt;
        }
        touching_ = Source::None;
        return touch(Kind::TouchEnded, float(event.button.x), float(event.button.y));
    case SDL_FINGERDOWN:
        if (touching_ != Source::None) {
            return std::nullopt;
        }
        touching_ = Source::Finger;
        // Only this finger is followed until it lifts; one that was already down beside it does
        // not take over.
        finger_ = event.tfinger.fingerId;
        // SDL gives finger positions as fractions of the window, so they are scaled to window
        // coordinates, which touch expects.
        return touch(Kind::TouchBegan, event.tfinger.x * float(windowWidth_), event.tfinger.y * float(windowHeight_));
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (touching_ != Source::Finger || event.tfinger.fingerId != finger_) {
            return std::nullopt;
        }
        const bool up = event.type == SDL_FINGERUP;
        if (up) {
            touching_ = Source::None;
        }
        return touch(up ? Kind::TouchEnded : Kind::TouchMoved, event.tfinger.x * float(windowWidth_),
                     event.tfinger.y * float(windowHeight_));
    }
    case SDL_KEYDOWN:
        // A held key repeats its key-down event; only the first press counts as back.
        if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
            return PlatformEvent{Kind::BackKey, 0, 0};
        }
        return std::nullopt;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            std::optional<PlatformEvent> out = lifeCycle(true);
            if (out) {
                touching_ = Source::None; // the finger cannot lift while the app is away
            }
            return out;
        }
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: return lifeCycle(false);
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

} // namespace zen
