/*
 * Checks a six-field affine matrix through turns, rotations and skews. Quarter and half turns are
 * compared exactly, since they need nothing but swaps and sign changes, while rotations through
 * sine and cosine are compared within a tolerance. The changing calls return the matrix itself, so
 * they can be chained.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "quorvane/math/QvMatrix.h"

namespace {

using quorvane::math::QvMatrix;

void expectMatrix(const QvMatrix& m, double a, double b, double c, double d, double tx, double ty) {
    EXPECT_EQ(m.a, a);
    EXPECT_EQ(m.b, b);
    EXPECT_EQ(m.c, c);
    EXPECT_EQ(m.d, d);
    EXPECT_EQ(m.tx, tx);
    EXPECT_EQ(m.ty, ty);
}

TEST(QvMatrixTest, IdentityIsExact) {
    QvMatrix identity;
    EXPECT_TRUE(identity.isIdentity());
    EXPECT_EQ(identity.toString(), "(a: 1 | b: 0 | c: 0 | d: 1 | tx: 0 | ty: 0)");
    // The identity test has no tolerance: even an offset of 1e-300 fails it.
    EXPECT_FALSE(QvMatrix(1, 0, 0, 1, 1e-300, 0).isIdentity());
    EXPECT_FALSE(QvMatrix(NAN).isIdentity());
}

TEST(QvMatrixTest, QuarterTurnsMoveFields) {
    QvMatrix m(1, 0, 0, 1, 5, 7);
    m.rotateByPositive90();
    expectMatrix(m, 0, 1, -1, 0, -7, 5);
    // x becomes a*x + c*y + tx = 0 - 3 - 7 = -10, and y becomes b*x + d*y + ty = 2 + 0 + 5 = 7.
    EXPECT_EQ(m.transformX(2, 3), -10);
    EXPECT_EQ(m.transformY(2, 3), 7);

    QvMatrix start(1.5, -2, 0.25, 3, 9, -4);
    QvMatrix turned(1.5, -2, 0.25, 3, 9, -4);
    turned.rotateByPositive90().rotateByPositive90().rotateByPositive90().rotateByPositive90();
    EXPECT_TRUE(turned.equals(start));
    turned.rotateBy180().rotateBy180();
    EXPECT_TRUE(turned.equals(start));
    turned.rotateByPositive90().rotateByNegative90();
    EXPECT_TRUE(turned.equals(start));
    turned.rotateBy180();
    expectMatrix(turned, -1.5, 2, -0.25, -3, -9, 4);
}

TEST(QvMatrixTest, RotationWithAGivenCosineAndSine) {
    QvMatrix m;
    // Cosine comes first and sine second, so (0, 1) is a quarter turn.
    m.rotateWithTrig(0, 1);
    expectMatrix(m, 0, 1, -1, 0, 0, 0);

    const double theta = 0.7;
    QvMatrix back(2, 0.5, -1, 3, 4, 5);
    back.rotateWithTrig(std::cos(-theta), std::sin(-theta)).rotateWithTrig(std::cos(theta), std::sin(theta));
    EXPECT_NEAR(back.a, 2, 1e-12);
    EXPECT_NEAR(back.b, 0.5, 1e-12);
    EXPECT_NEAR(back.c, -1, 1e-12);
    EXPECT_NEAR(back.d, 3, 1e-12);
    EXPECT_NEAR(back.tx, 4, 1e-12);
    EXPECT_NEAR(back.ty, 5, 1e-12);
}

TEST(QvMatrixTest, SkewReplacesTheShearFields) {
    QvMatrix m;
    m.skewDegrees(45, 0);
    EXPECT_NEAR(m.c, 1, 1e-15);
    EXPECT_EQ(m.b, 0);
    // Skewing writes b and c afresh and does not add to them, so zero angles remove the earlier
    // shear while a is left alone.
    m.skewDegrees(0, 0);
    EXPECT_EQ(m.c, 0);
    EXPECT_EQ(m.b, 0);
    EXPECT_EQ(m.a, 1);
}

}  // namespace
