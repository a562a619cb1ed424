/*
 * Checks Particle, which moves by its velocity and numbered acceleration slots, ages against a
 * lifetime, and picks a frame of a shared ParticleProfile from its age. Time comes from
 * test::Clock: the constructor and load take the current reading as the start. Each update
 * measures both the age and the step of motion from the clock, or from the reading passed to
 * update. Frames split the lifetime in proportion to their weights, and drawing places the current
 * frame by corner or by centre. The tests also check which of this state copies, load and clear
 * keep.
 */
#include "framework/particle/Particle.h"

#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "framework/particle/ParticleFrame.h"
#include "framework/particle/ParticleProfile.h"
#include "harness/Clock.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Packed colour of a black fill, for comparing target pixels after drawing.
const u32 BLACK = gfx::Color(gfx::BLACK).getRGBA();

// Frames have empty clippings and are told apart only by weight.
particle::ParticleProfile profileOf(const std::vector<double>& weights) {
    particle::ParticleProfile profile;
    for (const double weight : weights)
        profile.addFrame(particle::ParticleFrame(gfx::BmpClipping(), weight), -1);
    return profile;
}

// A particle set up at 0 ms and updated once at `elapsed`.
u32 frameIndexAt(const particle::ParticleProfile& profile, u32 lifetime, u32 elapsed) {
    // The clock is set before construction because the particle takes its start from it, and set
    // again before update, which reads the age from it.
    test::Clock::set(0);
    particle::Particle particle(geo::Point<double>(0, 0), geo::Vector<double>(0, 0), lifetime, &profile);
    test::Clock::set(elapsed);
    particle.update();
    return particle.getCurrentFrameIndex();
}

} // namespace

// Weights {0.5, 0.5, 1, 1, 1, 1} sum to 5, so a 1000 ms life gives spans ending at 100, 200, 400,
// 600, 800 and 1000. An age that falls on a span's end still shows that span's frame, so 100 gives
// 0 and 101 gives 1. Any age past the lifetime stays on the last frame.
TEST(Particle, FramesShareTheLifetimeByWeight) {
    const particle::ParticleProfile profile = profileOf({0.5, 0.5, 1, 1, 1, 1});
    struct Case {
        u32 elapsed;
        u32 index;
    };
    const Case cases[] = {{0, 0},   {100, 0}, {101, 1}, {200, 1}, {201, 2},  {400, 2},  {401, 3},
                          {600, 3}, {601, 4}, {800, 4}, {801, 5}, {1000, 5}, {5000, 5}, {UINT_MAX, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(frameIndexAt(profile, 1000, c.elapsed), c.index) << c.elapsed;

    // A weightless first frame shows only at the start, a weightless middle one never.
    const particle::ParticleProfile weightless = profileOf({0, 1, 0, 1});
    // Spans end at 0, 50, 50 and 100. Age 0 lies on the first end, and once the age passes 50 the
    // empty third span is already behind it, so the fourth frame follows the second.
    const Case weightlesscases[] = {{0, 0}, {1, 1}, {50, 1}, {51, 3}, {100, 3}};
    for (const Case& c : weightlesscases)
        EXPECT_EQ(frameIndexAt(weightless, 100, c.elapsed), c.index) << c.elapsed;

    // With no lifetime to share out, the first frame is shown at any age.
    EXPECT_EQ(frameIndexAt(profile, 0, 0), 0u);
    EXPECT_EQ(frameIndexAt(profile, 0, 700), 0u);
}

// Asking for a frame throws one message when there is no profile and another when the profile has
// no frames.
TEST(Particle, FrameSelectionNeedsAProfileWithFrames) {
    particle::Particle particle;
    EXPECT_EQ(test::messageOf([&] { particle.getCurrentFrameIndex(); }), "No profile");
    EXPECT_EQ(test::messageOf([&] { particle.getCurrentFrame(); }), "No profile");
    const particle::ParticleProfile empty;
    particle.setProfile(&empty);
    EXPECT_EQ(test::messageOf([&] { particle.getCurrentFrameIndex(); }), "No frames");
    EXPECT_EQ(test::messageOf([&] { particle.getCurrentFrame(); }), "No frames");

    const particle::ParticleProfile two = profileOf({1, 3});
    particle.setProfile(&two);
    // No update has run since default construction, so the age is still zero and the first frame
    // is picked.
    particle.setDuration(100);
    EXPECT_EQ(particle.getCurrentFrame(), two.getFrame(0));
}

// isDead reads the age stored by the last update, so time passing alone changes nothing.
TEST(Particle, AgesOnlyInUpdate) {
    test::Clock::set(0);
    particle::Particle particle(geo::Point<double>(0, 0), geo::Vector<double>(0, 0), 100, nullptr);
    EXPECT_FALSE(particle.isDead());
    test::Clock::advance(99);
    particle.update();
    EXPECT_FALSE(particle.isDead());
    test::Clock::advance(10000);
    EXPECT_FALSE(particle.isDead());
    particle.update();
    EXPECT_TRUE(particle.isDead());

    test::Clock::set(0);
    particle::Particle exact(geo::Point<double>(0, 0), geo::Vector<double>(0, 0), 100, nullptr);
    // An age equal to the lifetime counts as dead.
    test::Clock::set(100);
    exact.update();
    EXPECT_TRUE(exact.isDead());

    // A zero lifetime is dead from the start, with no update needed.
    const particle::Particle lifeless(geo::Point<double>(0, 0), geo::Vector<double>(0, 0), 0, nullptr);
    EXPECT_TRUE(lifeless.isDead());
}

// Velocity is per second: (100, -50) over 20 ms moves by (2, -1), from (1, 1) to (3, 0).
TEST(Particle, UpdateMovesByTheVelocityOverTheLastPeriod) {
    test::Clock::set(0);
    particle::Particle particle(geo::Point<double>(1, 1), geo::Vector<double>(100, -50), 1000, nullptr);
    test::Clock::advance(20);
    particle.update();
    EXPECT_DOUBLE_EQ(particle.getX(), 3.0);
    EXPECT_DOUBLE_EQ(particle.getY(), 0.0);
    particle.update(); // no time passed
    EXPECT_DOUBLE_EQ(particle.getX(), 3.0);

    // The acceleration reaches the velocity before the step is taken.
    test::Clock::set(0);
    particle::Particle falling(geo::Point<double>(0, 0), geo::Vector<double>(0, 0), 1000, nullptr);
    // The first argument picks an acceleration slot. 1000 per second squared over 100 ms raises
    // the velocity to 100, and the step then moves 100 * 0.1 = 10.
    falling.setAcceleration(0, geo::Vector<double>(0, 1000));
    test::Clock::advance(100);
    falling.update();
    EXPECT_DOUBLE_EQ(falling.getVector().y, 100.0);
    EXPECT_DOUBLE_EQ(falling.getY(), 10.0);

    falling.setVector(geo::Vector<double>(0, 0)); // keeps the acceleration
    test::Clock::advance(100);
    falling.update();
    // After the velocity is reset to zero, another 100 ms brings it back to 100 from the kept
    // acceleration.
    EXPECT_DOUBLE_EQ(falling.getVector().y, 100.0);
}

// update(now) must match update() with the clock at now, step for step, including a repeated
// reading that moves nothing.
TEST(Particle, UpdateWithAReadingGoesAsUpdate) {
    const particle::ParticleProfile profile = profileOf({1, 1});
    test::Clock::set(0);
    particle::Particle reading(geo::Point<double>(1, 1), geo::Vector<double>(100, -50), 100, &profile);
    reading.setAcceleration(0, geo::Vector<double>(0, 1000));
    // Copied before any update, so both start from the same reading and state.
    particle::Particle given(reading);
    for (const u32 now : {20u, 20u, 60u, 100u}) {
        test::Clock::set(now);
        reading.update();
        given.update(now);
        EXPECT_DOUBLE_EQ(given.getX(), reading.getX()) << now;
        EXPECT_DOUBLE_EQ(given.getY(), reading.getY()) << now;
        EXPECT_DOUBLE_EQ(given.getVector().y, reading.getVector().y) << now;
        EXPECT_EQ(given.getCurrentFrameIndex(), reading.getCurrentFrameIndex()) << now;
        EXPECT_EQ(given.isDead(), reading.isDead()) << now;
    }
    EXPECT_TRUE(given.isDead());
    // At 100 ms the age equals the 100 ms lifetime, so the particle is dead and on the last of the
    // two frames.
    EXPECT_EQ(given.getCurrentFrameIndex(), 1u);

    // Both clocks take the reading given, not the clock's.
    test::Clock::set(0);
    particle::Particle moving(geo::Point<double>(0, 0), geo::Vector<double>(100, 0), 1000, &profile);
    moving.setAcceleration(0, geo::Vector<double>(1000, 0));
    test::Clock::set(5000);
    // With the clock at 5000 and 20 passed, the velocity is 100 + 1000 * 0.02 = 120 and x is 120 *
    // 0.02 = 2.4; an age of 20 out of 1000 keeps it alive.
    moving.update(20);
    EXPECT_DOUBLE_EQ(moving.getVector().x, 120.0);
    EXPECT_DOUBLE_EQ(moving.getX(), 2.4);
    EXPECT_FALSE(moving.isDead());
}

TEST(Particle, LoadStartsAgainAndMayTakeItsOwnValues) {
    const particle::ParticleProfile profile = profileOf({1});
    test::Clock::set(0);
    particle::Particle particle(geo::Point<double>(2.5, -3), geo::Vector<double>(10, 20), 300, &profile);
    particle.setAcceleration(1, geo::Vector<double>(5, 5));
    test::Clock::set(250);
    particle.update();
    const geo::Point<double> position = particle.getPosition();

    // The particle's own values are passed back in, and load must keep them even though they are
    // read from the object being reset.
    particle.load(particle.getPosition(), particle.getVector(), particle.getDuration(),
                  particle.getProfile());
    EXPECT_EQ(particle.getPosition(), position);
    // The velocity keeps the 11.25 reached at 250 ms, from 10 + 5 * 0.25, while load clears the
    // acceleration slots.
    EXPECT_DOUBLE_EQ(particle.getVector().x, 11.25);
    EXPECT_EQ(particle.getDuration(), 300u);
    EXPECT_EQ(particle.getProfile(), &profile);
    EXPECT_FALSE(particle.isAccelerationSet(1));
    // A load restarts the age from the clock reading at loading time, not at construction.
    test::Clock::set(500);
    particle.update();
    EXPECT_FALSE(particle.isDead()); // 250 ms since the load
}

TEST(Particle, CopiesTakeEverything) {
    const particle::ParticleProfile profile = profileOf({1});
    test::Clock::set(0);
    particle::Particle source(geo::Point<double>(1, 2), geo::Vector<double>(10, 0), 300, &profile);
    source.setAcceleration(4, geo::Vector<double>(0, 100));
    test::Clock::set(200);
    // After this update at 200 ms, the source's velocity y is 100 * 0.2 = 20.
    source.update();

    particle::Particle copy(source);
    particle::Particle assigned;
    assigned = source;
    // At 300 ms each copy is 300 ms old, matching its lifetime, and gains 100 * 0.1 more, so
    // velocity y is 30. This shows that the start time, the last update time and the acceleration
    // slot were all copied.
    test::Clock::set(300);
    for (particle::Particle* other : {&copy, &assigned}) {
        EXPECT_EQ(other->getPosition().x, source.getX());
        EXPECT_EQ(other->getProfile(), &profile);
        EXPECT_EQ(other->getDuration(), 300u);
        // The clocks and the acceleration carry on from where the source's were.
        other->update();
        EXPECT_TRUE(other->isDead());
        EXPECT_DOUBLE_EQ(other->getVector().y, 30.0);
    }

    const particle::Particle& self = source;
    // Self-assignment must leave the acceleration and the lifetime in place.
    source = self;
    EXPECT_TRUE(source.isAccelerationSet(4));
    EXPECT_EQ(source.getDuration(), 300u);

    // clear drops the profile, the position, the velocity and the accelerations.
    source.clear();
    EXPECT_EQ(source.getProfile(), nullptr);
    EXPECT_EQ(source.getX(), 0.0);
    EXPECT_EQ(source.getVector().x, 0.0);
    EXPECT_FALSE(source.isAccelerationSet(4));
}

// The sheet holds two frames, a 4 x 4 and a 4 x 3 beside it. With equal weights and a 100 ms life,
// age 60 is past the first span's end at 50.
TEST(Particle, DrawsItsCurrentFrame) {
    test::openMedia();
    gfx::Bmp sheet(8, 4);
    test::fillPattern(sheet);
    particle::ParticleProfile profile;
    profile.addFrame(particle::ParticleFrame(gfx::BmpClipping(&sheet, geo::Rect<int, int>(0, 0, 4, 4)), 1),
                     -1);
    profile.addFrame(particle::ParticleFrame(gfx::BmpClipping(&sheet, geo::Rect<int, int>(4, 0, 4, 3)), 1),
                     -1);
    test::Clock::set(0);
    particle::Particle particle(geo::Point<double>(5.9, -0.5), geo::Vector<double>(0, 0), 100, &profile);
    test::Clock::set(60);
    particle.update(); // the second frame
    const geo::Rect<int, int> second(4, 0, 4, 3);

    // A Point argument is used as the destination itself, while a Vector is added to the
    // particle's position. Centring takes off half the frame size in whole numbers, (2, 1) for 4 x
    // 3, so (6, 6) gives (4, 5) and the offset centre gives (13, 8).
    const std::vector<test::DrawCase> cases = {
        {"corner", [&](gfx::Bmp* t) { particle.drawByCorner(geo::Point<int>(1, 2), t); }, second, {1, 2}},
        {"centre", [&](gfx::Bmp* t) { particle.drawByCenter(geo::Point<int>(6, 6), t); }, second, {4, 5}},
        // (5.9, -0.5) + (10, 10) is truncated as a whole to (15, 9).
        {"offset corner",
         [&](gfx::Bmp* t) { particle.drawByCorner(geo::Vector<int>(10, 10), t); },
         second,
         {15, 9}},
        {"offset centre",
         [&](gfx::Bmp* t) { particle.drawByCenter(geo::Vector<int>(10, 10), t); },
         second,
         {13, 8}},
    };
    test::expectDraws(sheet, 20, 16, cases);
}

// With a null profile or an empty one, every draw call must do nothing rather than throw, and the
// black fill must stay untouched.
TEST(Particle, WithoutFramesDrawsNothing) {
    test::openMedia();
    const particle::ParticleProfile empty;
    for (const particle::ParticleProfile* profile :
         {static_cast<const particle::ParticleProfile*>(nullptr), &empty}) {
        const particle::Particle particle(geo::Point<double>(2, 2), geo::Vector<double>(0, 0), 100, profile);
        gfx::Bmp target(4, 4);
        target.fillEntirely(gfx::BLACK);
        EXPECT_EQ(test::messageOf([&] {
                      particle.drawByCorner(geo::Point<int>(0, 0), &target);
                      particle.drawByCenter(geo::Point<int>(2, 2), &target);
                      particle.drawByCorner(geo::Vector<int>(0, 0), &target);
                      particle.drawByCenter(geo::Vector<int>(0, 0), &target);
                  }),
                  test::NO_EXCEPTION);
        EXPECT_TRUE(test::showsBlit(&target, BLACK, target, geo::Rect<int, int>(), geo::Point<int>(0, 0)));
    }
}
