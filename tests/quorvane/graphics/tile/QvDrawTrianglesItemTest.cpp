/*
 * Appends meshes and quads to one triangle batch and checks the shared buffers, then renders the
 * batch and reads the recorded commands. Each mesh numbers its vertices from 0, so the batch
 * shifts its indices by the vertices already stored, which makes the position counters as
 * important as the buffers. A mesh outside the view must leave all of them unchanged. Points and
 * rectangles come from pools: a test puts back those it got with get, and the batch returns those
 * made with weak.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/display/Graphics.h"
#include "kit/display/Sprite.h"
#include "kit/geom/ColorTransform.h"
#include "quorvane/graphics/tile/QvDrawTrianglesItem.h"
#include "quorvane/math/QvMatrix.h"
#include "runtime/Error.h"
#include "tests/quorvane/support/DrawFixture.h"

namespace quorvane::graphics::tile {
namespace {

using kit::_Vector::FloatVector;
using kit::_Vector::IntVector;
using math::QvPoint;
using math::QvRect;

class QvDrawTrianglesItemTest : public quorvane::testbed::DrawFixture {
protected:
    // Three x, y pairs: a right triangle with legs of 10 and its corner at the origin. It fits in
    // the small views used here and overlaps them unless a test moves it.
    const FloatVector triangle{0, 0, 10, 0, 0, 10};
    const IntVector indices{0, 1, 2};
    const FloatVector uvs{0, 0, 1, 0, 0, 1};
};

TEST_F(QvDrawTrianglesItemTest, AddTrianglesMovesKeepsAndShiftsIndices) {
    QvDrawTrianglesItem batch;
    EXPECT_EQ(batch.get_numVertices(), 0);
    EXPECT_EQ(batch.get_numTriangles(), 0);
    QvRect* view = QvRect::get(0, 0, 240, 160);
    QvPoint* at = QvPoint::get(5, 5);
    batch.addTriangles(triangle, indices, uvs, nullptr, at, view);
    // The position (5, 5) is added to each vertex, and the bounds then span 5 to 15 both ways,
    // hence a width and height of 10.
    EXPECT_EQ(batch.vertices->values(), (std::vector<double>{5, 5, 15, 5, 5, 15}));
    EXPECT_EQ(batch.bounds->x, 5);
    EXPECT_EQ(batch.bounds->y, 5);
    EXPECT_EQ(batch.bounds->width, 10);
    EXPECT_EQ(batch.bounds->height, 10);
    EXPECT_EQ(batch.indices->values(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(*batch.alphas, (std::vector<double>{1, 1, 1}));
    // Counts stored numbers and not vertices: three vertices take six places.
    EXPECT_EQ(batch.verticesPosition, 6);
    EXPECT_EQ(batch.indicesPosition, 3);
    EXPECT_FALSE(batch.colorMultipliers);

    batch.addTriangles(triangle, indices, uvs, nullptr, at, view);
    // Three vertices were stored already, so the second mesh's 0, 1, 2 become 3, 4, 5. Without the
    // shift both meshes would draw the first triangle.
    EXPECT_EQ(batch.indices->values(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(batch.get_numTriangles(), 2);
    EXPECT_EQ(batch.uvtData->size(), 12u);

    // Wholly outside, or only touching the right edge: dropped.
    for (double x : {300.0, 240.0}) {
        // At 240 the mesh spans 240 to 250 and shares only an edge with the view, which does not
        // count as overlap. A dropped mesh may leave nothing in any buffer: a stray vertex would
        // misplace the indices of the next mesh.
        at->set(x, 5);
        batch.addTriangles(triangle, indices, uvs, nullptr, at, view);
        EXPECT_EQ(batch.vertices->size(), 12u) << x;
        EXPECT_EQ(batch.indices->size(), 6u) << x;
        EXPECT_EQ(batch.uvtData->size(), 12u) << x;
        EXPECT_EQ(batch.alphas->size(), 6u) << x;
        EXPECT_EQ(batch.verticesPosition, 12) << x;
    }
    at->put();
    view->put();
}

TEST_F(QvDrawTrianglesItemTest, DefaultsAreTheOriginAndTheGameArea) {
    // With no view given, the batch clips against the game area taken from these two values. The
    // mesh starting at x 250 lies beyond 240 and is dropped.
    QvG::width = 240;
    QvG::height = 160;
    QvDrawTrianglesItem batch;
    batch.addTriangles(triangle, indices, uvs);
    EXPECT_EQ(batch.vertices->values(), triangle.values());
    const FloatVector outside{250, 5, 260, 5, 250, 15};
    batch.addTriangles(outside, indices, uvs);
    EXPECT_EQ(batch.vertices->size(), 6u);
    // Weak arguments go back to their pools.
    QvPoint* at = QvPoint::weak(1, 1);
    QvRect* view = QvRect::weak(0, 0, 100, 100);
    batch.addTriangles(triangle, indices, uvs, nullptr, at, view);
    // The batch has put both back by now, so the test must not do so itself; it only reads their
    // flags.
    EXPECT_TRUE(at->_inPool);
    EXPECT_TRUE(view->_inPool);
}

TEST_F(QvDrawTrianglesItemTest, LoneTrailingVertexValueIsNotRead) {
    QvDrawTrianglesItem batch;
    // Three whole pairs and a single 99. The counter has to stop at 6 as well, or the next mesh
    // would start at an odd place and mix up x and y.
    const FloatVector odd{0, 0, 10, 0, 0, 10, 99};
    batch.addTriangles(odd, indices, uvs);
    EXPECT_EQ(batch.vertices->values(), triangle.values());
    EXPECT_EQ(batch.verticesPosition, 6);
}

TEST_F(QvDrawTrianglesItemTest, TransformAlphaAndColours) {
    QvDrawTrianglesItem batch;
    batch.colored = true;
    const kit::geom::ColorTransform t(0.5, 1, 1, 0.5, 10, 0, 0, 0);
    // The null position and view select the defaults. Alpha 0.5 goes to the alphas and is replaced
    // by 1 in the multipliers, and the colour values are written once for each of the three
    // indices.
    batch.addTriangles(triangle, indices, uvs, nullptr, nullptr, nullptr, &t);
    EXPECT_EQ(*batch.alphas, (std::vector<double>{0.5, 0.5, 0.5}));
    EXPECT_EQ(*batch.colorMultipliers, (std::vector<double>{0.5, 1, 1, 1, 0.5, 1, 1, 1, 0.5, 1, 1, 1}));
    EXPECT_EQ(*batch.colorOffsets, (std::vector<double>{10, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0}));
}

TEST_F(QvDrawTrianglesItemTest, AddQuadAsTwoTriangles) {
    auto g = graphic("g", 32, 16);
    // A frame of 16 by 8 on a graphic of 32 by 16 covers half of it each way, so its texture
    // coordinates run from 0 to 0.5.
    auto f = frame(*g, 0, 0, 16, 8);
    QvDrawTrianglesItem batch;
    batch.addQuad(*f, math::QvMatrix(), nullptr);
    EXPECT_EQ(batch.vertices->values(), (std::vector<double>{0, 0, 16, 0, 0, 8, 16, 8}));
    EXPECT_EQ(batch.uvtData->values(), (std::vector<double>{0, 0, 0.5, 0, 0, 0.5, 0.5, 0.5}));
    // The corners are stored as top left, top right, bottom left, bottom right, and the two
    // triangles share the diagonal between corners 1 and 2.
    EXPECT_EQ(batch.indices->values(), (std::vector<int>{0, 1, 2, 1, 2, 3}));
    // Alphas follow the indices and not the vertices: six for a quad with four corners.
    EXPECT_EQ(batch.alphas->size(), 6u);
    batch.addQuad(*f, math::QvMatrix(1, 0, 0, 1, 100, 0), nullptr);
    EXPECT_EQ(batch.indices->values(), (std::vector<int>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7}));
    // Four corners take places 0 to 7, so place 8 is the second quad's first x, moved by 100. Its
    // indices start at 4 for the same reason.
    EXPECT_EQ((*batch.vertices)[8], 100);

    // Reset must also zero the counters. Were the position left at 16, the next quad's indices
    // would start at 8 and point past its four vertices.
    batch.reset();
    EXPECT_EQ(batch.verticesPosition, 0);
    batch.addQuad(*f, math::QvMatrix(), nullptr);
    EXPECT_EQ(batch.vertices->size(), 8u);
    EXPECT_EQ(batch.indices->values(), (std::vector<int>{0, 1, 2, 1, 2, 3}));

    batch.indices->push(0);  // seven indices: two whole triangles
    EXPECT_EQ(batch.get_numTriangles(), 2);
}

TEST_F(QvDrawTrianglesItemTest, RenderDrawsWholeTrianglesOnly) {
    auto camera = make();
    auto g = graphic("g");
    QvDrawTrianglesItem batch;
    batch.graphics = g;
    const int before = QvDrawBaseItem::drawCalls;
    // The batch has a graphic but no triangles, so render returns without counting a draw call.
    batch.render(*camera);
    EXPECT_EQ(QvDrawBaseItem::drawCalls, before);

    batch.addTriangles(triangle, indices, uvs);
    batch.render(*camera);
    EXPECT_EQ(QvDrawBaseItem::drawCalls, before + 1);
    const auto& commands = camera->canvas->get_graphics().__commands();
    ASSERT_EQ(commands.size(), 4u);
    const auto& fill = std::get<kit::display::GraphicsBeginShaderFill>(commands[1]);
    EXPECT_EQ(fill.parameters.input("bitmap")->wrap, kit::display3D::Context3DWrapMode::REPEAT);
    // The parameter is there but holds no value, as the batch is not coloured; the flag below
    // tells the shader the same.
    EXPECT_FALSE(*fill.parameters.floatValue("colorMultiplier"));
    EXPECT_EQ(*fill.parameters.boolValue("hasColorTransform"), std::vector<bool>{false});
    const auto& drawn = std::get<kit::display::GraphicsDrawTriangles>(commands[2]);
    EXPECT_EQ(drawn.vertices, triangle.values());
    EXPECT_EQ(*drawn.indices, indices.values());

    // Without any shader: the quad batch's message.
    g->shader = nullptr;
    try {
        batch.render(*camera);
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Attempted to render an invalid QvDrawItem, did you destroy a cached sprite?");
    }
}

TEST(QvDrawTrianglesItem, InflateBoundsTakesInThePoint) {
    QvRect* r = QvRect::get(10, 10, 0, 0);
    // Moving the left edge from 10 to 4 must widen the rectangle by 6 so that the right edge stays
    // at 10; the lower edge goes down to 20. The next point puts the right edge at 30, a width of
    // 26, and the top at 2, a height of 18 with the lower edge still at 20.
    QvDrawTrianglesItem::inflateBounds(r, 4, 20);
    EXPECT_EQ(r->x, 4);
    EXPECT_EQ(r->width, 6);
    EXPECT_EQ(r->height, 10);
    QvDrawTrianglesItem::inflateBounds(r, 30, 2);
    EXPECT_EQ(r->width, 26);
    EXPECT_EQ(r->y, 2);
    EXPECT_EQ(r->height, 18);
    r->put();
}

}  // namespace
}  // namespace quorvane::graphics::tile
