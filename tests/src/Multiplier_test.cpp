#include "src/Multiplier.h"

#include "framework/etc/Path.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Frame.h"
#include "harness/Clock.h"
#include "harness/TempDir.h"
#include "src/config.h"
#include "src/media.h"
#include "tests/support/Media.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const u32 BLACK = 0x000000FF;

class MultiplierTest : public testing::Test {
protected:
    void SetUp() override {
        test::Clock::set(1000);
        MULTIPLIER_MAX_FILLING = 100;
        MULTIPLIER_MAX_FACTOR = 5;
        MULTIPLIER_INIT_FILLING = 0.255; // restarts at 25.5, cut to 25
        MULTIPLIER_DECREASE_SPEED_BASE = 0.1;
        MULTIPLIER_DECREASE_SPEED_FACTOR = 0.05;
        MULTIPLIER_DECREASE_SPEED_MAX = 0.3;
    }

    // A multiplier standing at `factor` with `filling`, reached the way play reaches it.
    static void bring(Multiplier& multiplier, u32 factor, double filling) {
        multiplier.setFilling(0);
        for (u32 f = 1; f < factor; ++f)
            multiplier.setFilling(100);
        multiplier.setFilling(filling);
        ASSERT_EQ(multiplier.getFactor(), factor);
        ASSERT_EQ(multiplier.getFilling(), filling);
    }
};

} // namespace

TEST_F(MultiplierTest, StartsAtFactorOneAndEmpty) {
    const Multiplier multiplier;
    EXPECT_EQ(multiplier.getFactor(), 1u);
    EXPECT_EQ(multiplier.getFilling(), 0.0);
    EXPECT_FALSE(multiplier.isPaused());
}

TEST_F(MultiplierTest, FillingOverflowsIntoFactorsAndEmptiesBackToOne) {
    struct Case {
        u32 factor;
        double set;
        u32 expected_factor;
        double expected_filling;
    };
    const Case cases[] = {
        {1, 99.5, 1, 99.5}, // below a full bar: stored as it is
        {1, 100, 2, 25},    // one full bar: restarts at the cut initial filling
        {1, 250, 3, 25},    // a rise for every whole bar, whatever remains
        {4, 300, 5, 25},    // never above the maximum factor
        {5, 150, 5, 25},    // at the maximum already: no rise, but the restart
        {3, 50, 3, 50},     //
        {3, 0, 1, 0},       // empty: back to factor 1
        {4, -3, 1, 0},      //
        {2, 1e-9, 2, 1e-9}, // anything above 0 keeps the factor
    };
    for (const Case& c : cases) {
        Multiplier multiplier;
        bring(multiplier, c.factor, 1);
        multiplier.setFilling(c.set);
        EXPECT_EQ(multiplier.getFactor(), c.expected_factor) << c.factor << " then " << c.set;
        EXPECT_DOUBLE_EQ(multiplier.getFilling(), c.expected_filling) << c.factor << " then " << c.set;
        EXPECT_DOUBLE_EQ(multiplier.getRelativeFilling(), c.expected_filling / 100);
    }
}

// The factor rises by the whole bars of a value in one step, as taking one bar off at a time did.
TEST_F(MultiplierTest, AnOverflowRaisesTheFactorAsOneBarAtATimeWould) {
    struct State {
        u32 factor;
        double filling;
    };
    // The rule as it was, one bar a turn of its loop.
    const auto barByBar = [](State state, double v) {
        const double max = MULTIPLIER_MAX_FILLING;
        const double restart = std::trunc(max * MULTIPLIER_INIT_FILLING);
        state.filling = v;
        while (state.filling >= max) {
            if (state.factor >= MULTIPLIER_MAX_FACTOR) {
                state.filling = max;
                break;
            }
            ++state.factor;
            state.filling -= max;
        }
        if (v >= max)
            state.filling = restart;
        if (state.filling <= 0)
            state = {1, 0};
        if (v >= max)
            state.filling = restart;
        return state;
    };
    for (double init : {0.5, 0.25})
        for (u32 max : {1u, 3u, 7u, 100u})
            for (u32 max_factor : {0u, 1u, 2u, 5u, 40u})
                for (u32 factor = 1; factor <= 6; ++factor)
                    for (double v : {-1.0, 0.0, 0.5, 1.0, 2.999, 3.0, 6.9999999, 7.0, 21.0, 99.99, 100.0,
                                     299.0, 300.0, 1e3, 4e3, 1e5}) {
                        MULTIPLIER_INIT_FILLING = init;
                        MULTIPLIER_MAX_FILLING = max;
                        MULTIPLIER_MAX_FACTOR = max_factor;
                        Multiplier multiplier;
                        // Held to the maximum, which may be below 1.
                        multiplier.setFactor(factor);
                        const State expected = barByBar({multiplier.getFactor(), 0}, v);
                        multiplier.setFilling(v);
                        const std::string what = "bar " + std::to_string(max) + ", maximum " +
                                                 std::to_string(max_factor) + ", factor " +
                                                 std::to_string(factor) + ", set " + std::to_string(v);
                        EXPECT_EQ(multiplier.getFactor(), expected.factor) << what;
                        EXPECT_EQ(multiplier.getFilling(), expected.filling) << what;
                    }
}

// A clear sets one value; the factor it reaches does not take a turn of a loop for every bar.
TEST_F(MultiplierTest, AFactorOfBillionsIsReachedInOneStep) {
    MULTIPLIER_MAX_FILLING = 1;
    MULTIPLIER_MAX_FACTOR = 2147483647;
    MULTIPLIER_INIT_FILLING = 1;
    Multiplier multiplier;
    multiplier.setFilling(1e9 + 0.5);
    EXPECT_EQ(multiplier.getFactor(), 1000000001u);
    multiplier.setFilling(4294967296.0);
    EXPECT_EQ(multiplier.getFactor(), 2147483647u);
    EXPECT_EQ(multiplier.getFilling(), 1.0);
}

TEST_F(MultiplierTest, RelativeFillingAndFactorSetters) {
    Multiplier multiplier;
    multiplier.setRelativeFilling(0.5);
    EXPECT_EQ(multiplier.getFilling(), 50.0);
    multiplier.setRelativeFilling(2.2);
    EXPECT_EQ(multiplier.getFactor(), 3u);
    EXPECT_EQ(multiplier.getFilling(), 25.0);
    multiplier.setFactor(4);
    EXPECT_EQ(multiplier.getFactor(), 4u);
    multiplier.setFactor(9);
    EXPECT_EQ(multiplier.getFactor(), 5u);
}

TEST_F(MultiplierTest, DrainsFasterAtHigherFactorsUpToTheMaximumRate) {
    struct Case {
        u32 factor;
        double filling;
        u32 ms;
        u32 expected_factor;
        double expected_filling;
    };
    const Case cases[] = {
        {1, 50, 200, 1, 47}, // 0.15 bars a second
        {3, 50, 200, 3, 45}, // 0.25
        {4, 50, 200, 4, 44}, // 0.3, the maximum
        {5, 50, 200, 5, 44}, // 0.35, held at the maximum
        {1, 50, 0, 1, 50},   // no time, no change
        {3, 2, 200, 1, 0},   // a step beyond the filling empties the bar and drops the factor at once
    };
    for (const Case& c : cases) {
        Multiplier multiplier;
        bring(multiplier, c.factor, c.filling);
        multiplier.update();
        test::Clock::advance(c.ms);
        multiplier.update();
        EXPECT_EQ(multiplier.getFactor(), c.expected_factor) << c.factor << ", " << c.ms << " ms";
        EXPECT_DOUBLE_EQ(multiplier.getFilling(), c.expected_filling) << c.factor << ", " << c.ms << " ms";
        test::Clock::set(1000);
    }
}

TEST_F(MultiplierTest, APausedClockStopsTheDrain) {
    Multiplier multiplier;
    bring(multiplier, 2, 60);
    multiplier.update();
    multiplier.pause();
    test::Clock::advance(5000);
    multiplier.update();
    EXPECT_EQ(multiplier.getFilling(), 60.0);
    EXPECT_EQ(multiplier.getFactor(), 2u);
}

TEST_F(MultiplierTest, DrawShowsTheLeftPartOfTheFirstFrame) {
    test::openMedia();
    // Two 8 x 3 frames side by side, the first from column 2 of the sheet, so the cut is seen to be
    // relative to the frame.
    test::TempDir dir;
    gfx::Bmp sheet(18, 3);
    test::fillPattern(sheet);
    test::writeBmp(dir, "bar.bmp", sheet);
    dir.write("bar.ani", "<animation><bmp path=\"./bar.bmp\"/>"
                         "<frame><duration ms=\"10\"/><rect x=\"2\" y=\"0\" w=\"8\" h=\"3\"/></frame>"
                         "<frame><duration ms=\"10\"/><rect x=\"10\" y=\"0\" w=\"8\" h=\"3\"/></frame>"
                         "</animation>");
    gfx::Animation& bar = media::gfx::gui::multiplier;
    ASSERT_NO_THROW(bar.load(Path(dir.path() + "/bar.ani")));
    MULTIPLIER_BAR_X = 30;
    MULTIPLIER_BAR_Y = 40;
    EXPECT_EQ(Multiplier::getWidth(), 8u);

    struct Case {
        double rel_filling;
        int shown;
    };
    const Case cases[] = {{0, 0}, {0.5, 4}, {0.99, 7}, {1, 8}};
    for (const Case& c : cases) {
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
        bar.reset();
        Multiplier().draw(c.rel_filling);
        EXPECT_TRUE(test::showsBlit(nullptr, BLACK, *bar.getFrame(0).getBmp(),
                                    geo::Rect<int, int>(2, 0, c.shown, 3), geo::Point<int>(30, 40)))
            << c.rel_filling;
    }
}
