/*
 * Checks how planBatches turns a draw list into batches: neighbouring quads with the same texture
 * and blend share a draw call, while clip changes become entries of their own. Both tests fill a
 * DrawList, plan it and read the plan back.
 */
#include "engine/render/QuadBatcher.h"

#include <gtest/gtest.h>

using namespace zen;

namespace {

Quad quad(TextureId texture, BlendMode blend = BlendMode::Normal)
{
    Quad q;
    q.texture = texture;
    q.blend = blend;
    return q;
}

} // namespace

TEST(QuadBatcher, OneCallPerRunOfTextureAndBlend)
{
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        int drawCalls;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"one sheet", {quad(1), quad(1), quad(1), quad(1)}, 1},
        {"sheet then font", {quad(1), quad(1), quad(2), quad(2)}, 2},
        {"interleaved", {quad(1), quad(2), quad(1), quad(2)}, 4},
        {"blend change", {quad(1), quad(1, BlendMode::Additive), quad(1)}, 3},
        {"solid colour quads", {quad(0), quad(0), quad(1)}, 2},
    };
    // One vector serves all the cases, so planBatches has to replace the previous plan; leftovers
    // would raise the next count.
    std::vector<RenderBatch> plan;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        for (const Quad& q : c.quads) {
            list.addQuad(q);
        }
        planBatches(list, plan);
        EXPECT_EQ(drawCallCount(plan), c.drawCalls);
    }
}

TEST(QuadBatcher, ClipChangesCutRunsAndKeepTheirPlace)
{
    DrawList list;
    list.addQuad(quad(1));
    list.setClip(ClipRect{10, 20, 30, 40, true});
    list.addQuad(quad(1));
    list.addQuad(quad(1));
    list.setClip(ClipRect{});
    list.addQuad(quad(1));
    std::vector<RenderBatch> plan;
    planBatches(list, plan);
    ASSERT_EQ(plan.size(), 5u);
    EXPECT_EQ(plan[0].kind, RenderBatch::Kind::Quads);
    EXPECT_EQ(plan[1].kind, RenderBatch::Kind::Clip);
    EXPECT_TRUE(plan[1].clip.enabled);
    EXPECT_FLOAT_EQ(plan[1].clip.width, 30);
    // The commands are quad, clip, quad, quad, clip, quad. Indices 2 and 3 form one batch with an
    // exclusive end, hence 2 and 4.
    EXPECT_EQ(plan[2].firstCommand, 2u);
    EXPECT_EQ(plan[2].endCommand, 4u);
    EXPECT_FALSE(plan[3].clip.enabled);
    EXPECT_EQ(drawCallCount(plan), 3);
}
