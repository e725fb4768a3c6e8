// Horizontal alignment of the lines of a multi-line label.
#pragma once

namespace zen {

enum class TextAlignment { Left, Center, Right };

// The share of the free width that goes left of a line: 0, 1/2 or 1.
inline float alignmentFactor(TextAlignment alignment)
{
    return alignment == TextAlignment::Left ? 0.0f : alignment == TextAlignment::Center ? 0.5f : 1.0f;
}

} // namespace zen
