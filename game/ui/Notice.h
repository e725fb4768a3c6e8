// A short line of news over whatever is on screen (a toast): a dark band with white text that fades in, stays a
// moment and fades out. It takes no touches and never waits for the player; a new notice replaces the one
// showing. Main thread only.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SystemLabel.h"

class Notice : public zen::Node {
public:
    static constexpr int kShowTag = 520001;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kStaySeconds = 2.5f;
    static constexpr unsigned char kBandOpacity = 200;
    // The text's height and the band's margins, in shares of the visible width; the band's widest share.
    static constexpr float kTextSize = 0.05f;
    static constexpr float kMargin = 0.04f;
    static constexpr float kWidest = 0.9f;

    static zen::Ref<Notice> create();
    Notice();

    // Shows the text centred at `centre` (the notice's parent's space), then lets it go.
    void show(const std::string& text, zen::Vec2 centre);
    // Showing or fading: the text a player can read now, else empty.
    std::string currentText() const;

private:
    zen::Ref<zen::ColorLayer> band_;
    zen::Ref<zen::SystemLabel> label_;
};
