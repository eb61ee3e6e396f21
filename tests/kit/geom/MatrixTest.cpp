/*
 * Checks the affine Matrix through its six fields, the points it maps and its text form. Each
 * operation is appended to the mapping already there, so the order of calls changes the result.
 * Values that come from sines and cosines are compared within 1e-12, the others through
 * expectMatrix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kit/geom/Matrix.h"

using kit::geom::Matrix;
using kit::geom::Point;

namespace {

void expectMatrix(const Matrix& m, double a, double b, double c, double d, double tx, double ty) {
    EXPECT_DOUBLE_EQ(m.a, a);
    EXPECT_DOUBLE_EQ(m.b, b);
    EXPECT_DOUBLE_EQ(m.c, c);
    EXPECT_DOUBLE_EQ(m.d, d);
    EXPECT_DOUBLE_EQ(m.tx, tx);
    EXPECT_DOUBLE_EQ(m.ty, ty);
}

TEST(Matrix, StepsApplyAfterTheExistingMapping) {
    Matrix m;
    m.translate(10, 20);
    m.scale(2, 3);  // scales the translation too
    expectMatrix(m, 2, 0, 0, 3, 20, 60);
    m.rotate(std::numbers::pi / 2);  // quarter turn clockwise on screen
    // Scaling and translation take (1, 0) to (22, 60), and the quarter turn takes (x, y) to (-y,
    // x), giving (-60, 22).
    Point p = m.transformPoint({1, 0});
    EXPECT_NEAR(p.x, -60, 1e-12);
    EXPECT_NEAR(p.y, 22, 1e-12);
}

TEST(Matrix, ConcatIsThisThenOther) {
    Matrix m(1, 0, 0, 1, 5, 0);
    Matrix s(2, 0, 0, 2, 0, 0);
    m.concat(s);
    expectMatrix(m, 2, 0, 0, 2, 10, 0);
    // The same two mappings the other way round: the shift of 5 comes after the doubling, so it
    // stays 5 and not 10.
    Matrix n(2, 0, 0, 2, 0, 0);
    n.concat(Matrix(1, 0, 0, 1, 5, 0));
    expectMatrix(n, 2, 0, 0, 2, 5, 0);
}

TEST(Matrix, InvertUndoesTheMapping) {
    Matrix m;
    m.createBox(2, 4, 0.3, 7, -3);
    Matrix inv = m;
    inv.invert();
    Point p = inv.transformPoint(m.transformPoint({3, 5}));
    EXPECT_NEAR(p.x, 3, 1e-12);
    EXPECT_NEAR(p.y, 5, 1e-12);

    // With no inverse to compute, the linear part ends as zeros and the translation is negated,
    // with no infinities or NaN.
    Matrix singular(0, 0, 0, 0, 4, 5);
    singular.invert();
    expectMatrix(singular, 0, 0, 0, 0, -4, -5);
}

TEST(Matrix, CopyFromIdentityAndText) {
    Matrix m(1, 2, 3, 4, 5.5, -6);
    EXPECT_EQ(m.toString(), "(a=1, b=2, c=3, d=4, tx=5.5, ty=-6)");
    Matrix n;
    n.copyFrom(m);
    EXPECT_TRUE(n.equals(m));
    n.identity();
    EXPECT_EQ(n.toString(), "(a=1, b=0, c=0, d=1, tx=0, ty=0)");
}

struct Named : Matrix {
    std::string toString() const override { return "named"; }
};

TEST(Matrix, SubclassReplacesText) {
    Named n;
    // Calling through the base reference proves that toString is dispatched virtually.
    const Matrix& base = n;
    n.translate(1, 1);
    EXPECT_EQ(base.toString(), "named");
    EXPECT_EQ(n.tx, 1);
}

}  // namespace
