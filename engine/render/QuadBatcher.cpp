/*
 * Walks the draw list once and groups neighbouring quads into index ranges, without copying any
 * quad. A quad can join only the batch directly before it, because overlapping quads depend on
 * draw order. Clip changes become entries of their own, which also ends the run before them.
 */
#include "engine/render/QuadBatcher.h"

namespace zen {

void planBatches(const DrawList& list, std::vector<RenderBatch>& out)
{
    out.clear();
    const std::vector<DrawCommand>& commands = list.commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        if (command.kind == DrawCommand::Kind::SetClip) {
            RenderBatch clip;
            clip.kind = RenderBatch::Kind::Clip;
            clip.clip = command.clip;
            out.push_back(clip);
            continue;
        }
        RenderBatch* last = out.empty() ? nullptr : &out.back();
        // The endCommand test keeps each range contiguous. Quads with textures 5, 5, 7 and one
        // blend mode give [0, 2) and [2, 3).
        if (last && last->kind == RenderBatch::Kind::Quads && last->texture == command.quad.texture &&
            last->blend == command.quad.blend && last->endCommand == i) {
            last->endCommand = i + 1;
            continue;
        }
        RenderBatch batch;
        batch.texture = command.quad.texture;
        batch.blend = command.quad.blend;
        batch.firstCommand = i;
        batch.endCommand = i + 1;
        out.push_back(batch);
    }
}

int drawCallCount(const std::vector<RenderBatch>& plan)
{
    int calls = 0;
    for (const RenderBatch& batch : plan) {
        calls += batch.kind == RenderBatch::Kind::Quads ? 1 : 0;
    }
    return calls;
}

} // namespace zen
