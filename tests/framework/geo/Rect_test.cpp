/*
 * Tests geo::Rect, given as (x, y, w, h) from its top-left corner: equality and printing, overlap
 * found by cut and by collision, covering, moving by a vector and loading from another rect type.
 * Rectangles that only touch neither collide nor cut. Covering accepts an inner rect whose edges
 * lie on the outer's.
 */
#include "framework/geo/Rect.h"
#include "framework/geo/Vector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
std::string cutText(const geo::IntRect& a, const geo::IntRect& b) {
    // getCutRectByCorner hands back a new rect, or null when nothing overlaps, and the unique_ptr
    // owns and frees it.
    const std::unique_ptr<geo::IntRect> cut(a.getCutRectByCorner(b));
    return cut ? testing::PrintToString(*cut) : "none";
}
} // namespace

TEST(Rect, EqualsOnEveryFieldAndPrintsThemAll) {
    const geo::IntRect rect(1, -2, 3, 4);
    EXPECT_EQ(testing::PrintToString(rect), "(1, -2, 3, 4)");
    EXPECT_EQ(testing::PrintToString(geo::FloatRect(0.5, 2, 1e6, 0)), "(0.5, 2, 1e+06, 0)");
    EXPECT_TRUE(rect == geo::IntRect(1, -2, 3, 4));
    EXPECT_FALSE(rect != geo::IntRect(1, -2, 3, 4));
    for (const geo::IntRect& other : {geo::IntRect(0, -2, 3, 4), geo::IntRect(1, 2, 3, 4),
                                      geo::IntRect(1, -2, 4, 4), geo::IntRect(1, -2, 3, 5)}) {
        EXPECT_FALSE(rect == other) << other;
        EXPECT_TRUE(rect != other) << other;
    }
}

TEST(Rect, CutAndCollisionAgree) {
    struct Case {
        geo::IntRect a, b;
        const char* cut;
        bool collides;
    };
    // The cut is the overlap. (-8, -8, 4, 4) spans x -8 to -4 and y -8 to -4, while (-6, -10, 10,
    // 3) spans x -6 to 4 and y -10 to -7. That leaves x -6 to -4 and y -8 to -7, which is (-6, -8,
    // 2, 1).
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 10, 10}, "none", false}, // touching side
        {{0, 0, 10, 10}, {10, 10, 5, 5}, "none", false},  // touching corner
        {{0, 0, 10, 10}, {9, 0, 10, 10}, "(9, 0, 1, 10)", true},
        {{0, 0, 10, 10}, {5, 5, 10, 10}, "(5, 5, 5, 5)", true},
        {{5, 5, 10, 10}, {0, 0, 10, 10}, "(5, 5, 5, 5)", true},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, "(2, 3, 4, 5)", true}, // contained
        {{-8, -8, 4, 4}, {-6, -10, 10, 3}, "(-6, -8, 2, 1)", true},
        {{0, 0, 10, 10}, {20, 20, 5, 5}, "none", false},
        {{0, 0, 10, 10}, {3, 3, 0, 4}, "none", false}, // empty inside
        {{0, 0, 0, 0}, {0, 0, 0, 0}, "none", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cutText(c.a, c.b), c.cut) << c.a << " cut " << c.b;
        EXPECT_EQ(c.a.isCollisionByCorner(c.b), c.collides) << c.a << " with " << c.b;
        // Collision is checked both ways round, so the result must not depend on which rect asks.
        EXPECT_EQ(c.b.isCollisionByCorner(c.a), c.collides) << c.b << " with " << c.a;
    }
}

// A rect of zero width or height collides with nothing, yet it is covered when it lies inside.
TEST(Rect, EmptyRectangleCollidesWithNothingEvenWhenContained) {
    const geo::IntRect area(0, 0, 100, 100);
    EXPECT_FALSE(area.isCollisionByCorner(geo::IntRect(50, 50, 0, 10)));
    EXPECT_FALSE(area.isCollisionByCorner(geo::IntRect(50, 50, 10, 0)));
    EXPECT_FALSE(geo::IntRect(0, 0, 0, 100).isCollisionByCorner(area));
    EXPECT_TRUE(area.isCoveringByCorner(geo::IntRect(50, 50, 0, 0)));
}

TEST(Rect, CoveringAllowsCoincidingEdges) {
    struct Case {
        geo::IntRect inner;
        bool covered;
    };
    const geo::IntRect outer(0, 0, 10, 10);
    // (9, 9, 1, 1) ends at 10 on both axes, exactly on the outer edge, and is covered.
    const Case cases[] = {
        {{0, 0, 10, 10}, true}, {{2, 2, 8, 8}, true},    {{5, 5, 10, 10}, false}, {{-1, 0, 5, 5}, false},
        {{0, -1, 5, 5}, false}, {{0, 0, 11, 10}, false}, {{0, 0, 10, 11}, false}, {{9, 9, 1, 1}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outer.isCoveringByCorner(c.inner), c.covered) << c.inner;
}

TEST(Rect, TestsAcceptOtherRectangleTypes) {
    const geo::IntRect a(0, 0, 10, 10);
    const geo::FloatRect b(5.0, 5.0, 10.0, 10.0);
    EXPECT_TRUE(a.isCollisionByCorner(b));
    EXPECT_FALSE(a.isCoveringByCorner(b));
    EXPECT_FALSE(a.isCollisionByCorner(geo::FloatRect(10.0, 0.0, 10.0, 10.0)));
    // 0.5 + 9.5 ends at 10.0, on the IntRect's edge, so the float rect is covered.
    EXPECT_TRUE(a.isCoveringByCorner(geo::FloatRect(0.5, 0.5, 9.5, 9.5)));
    const std::unique_ptr<geo::IntRect> cut(a.getCutRectByCorner(b));
    ASSERT_TRUE(cut);
    EXPECT_EQ(*cut, geo::IntRect(5, 5, 5, 5));
}

TEST(Rect, MovesByVector) {
    geo::IntRect rect(1, 2, 3, 4);
    // + and - return a moved copy and leave rect as it was.
    EXPECT_EQ(rect + geo::IntVector(10, -10), geo::IntRect(11, -8, 3, 4));
    EXPECT_EQ(rect - geo::IntVector(10, -10), geo::IntRect(-9, 12, 3, 4));
    EXPECT_EQ(rect, geo::IntRect(1, 2, 3, 4));

    (rect += geo::IntVector(5, 5)) -= geo::IntVector(1, 2);
    rect.decX(3);
    rect.decY(-1);
    // (1, 2) moved by (5, 5) and back by (1, 2) is (5, 5). decX(3) takes 3 from x, giving 2, and
    // decY(-1) adds 1 to y, giving 6.
    EXPECT_EQ(rect, geo::IntRect(2, 6, 3, 4));
}

TEST(Rect, LoadTruncatesOtherTypesAndIgnoresItself) {
    geo::IntRect rect(1, 2, 3, 4);
    rect.load(geo::FloatRect(-1.5, 2.5, 3.9, 4.1));
    // Each value truncates toward zero: -1.5 becomes -1 and 3.9 becomes 3.
    EXPECT_EQ(rect, geo::IntRect(-1, 2, 3, 4));

    const geo::IntRect& self = rect;
    rect.load(self);
    EXPECT_EQ(rect, geo::IntRect(-1, 2, 3, 4));
}
