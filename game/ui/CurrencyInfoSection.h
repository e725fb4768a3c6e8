// One row of the currencies information sheet: a chain of icons joined by arrows over its explanation.
// The node's origin is the row's centre; its content size is the room it was given.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class CurrencyInfoSection : public zen::Node {
public:
    static constexpr const char* kArrowFrame = "iconInfoArrow.png";
    static constexpr const char* kFont = "arialTealStroke-48.fnt";

    // Each entry of `chain` is a step; a step of several frames shows them side by side.
    static zen::Ref<CurrencyInfoSection> create(std::vector<std::vector<std::string>> chain, const std::string& text,
                                                zen::Size room);
    CurrencyInfoSection(std::vector<std::vector<std::string>> chain, const std::string& text, zen::Size room);

    std::string text() const;
    float textScale() const;
    void setTextScale(float scale);

private:
    zen::Ref<zen::Node> text_;
};
