// Splits a draw list into the runs a backend draws with one call each: consecutive quads of the same
// texture and blend mode, cut wherever the clip changes.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"

namespace zen {

struct RenderBatch {
    enum class Kind { Quads, Clip };
    Kind kind = Kind::Quads;
    TextureId texture = 0;
    BlendMode blend = BlendMode::Normal;
    std::size_t firstCommand = 0; // quads: commands [firstCommand, endCommand) of the list, all quads
    std::size_t endCommand = 0;
    ClipRect clip; // clip: the new clip
};

// Fills out (cleared first; its capacity is reused across frames).
void planBatches(const DrawList& list, std::vector<RenderBatch>& out);

// Draw calls a backend makes for the plan: one per quad run.
int drawCallCount(const std::vector<RenderBatch>& plan);

} // namespace zen
