/*
 * Tests a particle manager that owns profiles under u32 keys and a bounded pool of particles. It
 * ages particles by the test clock on update, removes the dead and those outside an optional
 * living area, makes rectangle and circle explosions, and draws what reaches a viewport. Particles
 * point at profiles; replacing or removing a key's profile repoints its particles, and copies
 * repoint to their own profiles. The fixture paints a 16 x 8 sheet whose halves serve as
 * single-frame profiles, and hands profiles and particles made with new to the manager.
 */
#include "framework/particle/ParticleManager.h"

#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "framework/particle/Particle.h"
#include "framework/particle/ParticleFrame.h"
#include "framework/particle/ParticleProfile.h"
#include "harness/Clock.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

// The colour the targets are filled with, which showsBlit is given as the background.
const u32 BLACK = gfx::Color(gfx::BLACK).getRGBA();
// The sheet's two 8 x 8 halves, so that two profiles draw unlike pictures.
const geo::Rect<int, int> LEFT(0, 0, 8, 8);
const geo::Rect<int, int> RIGHT(8, 0, 8, 8);

// -1, 0 or 1 by the sign of value, so directions can be compared without their magnitudes.
int sign(double value) {
    return (value > 0) - (value < 0);
}

class ParticleManagerTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        // Particles take their age from the test clock, so each test starts it at 0.
        test::Clock::set(0);
        sheet.load(16, 8);
        test::fillPattern(sheet);
    }

    // A one-frame profile cut from the sheet, for the manager to own.
    particle::ParticleProfile* profileOf(const geo::Rect<int, int>& part) const {
        // Made with new because the manager takes ownership and deletes a profile that it
        // replaces.
        particle::ParticleProfile* profile = new particle::ParticleProfile;
        profile->addFrame(particle::ParticleFrame(gfx::BmpClipping(&sheet, part), 1), -1);
        return profile;
    }

    // A particle with zero speed, so its position stays put; addParticle takes it over.
    static particle::Particle* still(double x, double y, u32 lifetime,
                                     const particle::ParticleProfile* profile) {
        return new particle::Particle(geo::Point<double>(x, y), geo::Vector<double>(0, 0), lifetime, profile);
    }

    static double xOf(const particle::ParticleManager& manager, u32 index) {
        return manager.getParticleConst(index).getX();
    }

    gfx::Bmp sheet;
};

} // namespace

TEST_F(ParticleManagerTest, ProfilesAreHeldUnderKeys) {
    particle::ParticleManager manager;
    particle::ParticleProfile* first = profileOf(LEFT);
    manager.setParticleProfile(2, first);
    manager.setParticleProfile(2, first); // the same again: kept, not deleted
    EXPECT_EQ(&manager.getParticleProfile(2), first);
    EXPECT_EQ(manager.getParticleProfileConst(2).getFrameCount(), 1u);

    particle::ParticleProfile* second = profileOf(RIGHT);
    manager.setParticleProfile(2, second); // deletes the first
    EXPECT_EQ(&manager.getParticleProfileConst(2), second);
    EXPECT_TRUE(manager.hasParticleProfile(2));

    // Setting nullptr removes the key; key 4, never set, takes nullptr without complaint.
    manager.setParticleProfile(2, nullptr);
    manager.setParticleProfile(4, nullptr);
    for (const u32 key : {2u, 4u, 7u}) {
        EXPECT_FALSE(manager.hasParticleProfile(key)) << key;
        const std::string message = "No such profile with key '" + std::to_string(key) + "'";
        // The mutable and the const lookup throw the same message for a missing key.
        EXPECT_EQ(test::messageOf([&] { manager.getParticleProfile(key); }), message);
        EXPECT_EQ(test::messageOf([&] { manager.getParticleProfileConst(key); }), message);
    }
}

TEST_F(ParticleManagerTest, AProfileHasOneKey) {
    particle::ParticleManager manager;
    particle::ParticleProfile* profile = profileOf(LEFT);
    manager.setParticleProfile(0, profile);
    // The refusal leaves key 1 empty and key 0 holding the profile.
    EXPECT_EQ(test::messageOf([&] { manager.setParticleProfile(1, profile); }),
              "Profile is already stored under key '0'");
    EXPECT_FALSE(manager.hasParticleProfile(1));
    EXPECT_EQ(&manager.getParticleProfile(0), profile);
}

TEST_F(ParticleManagerTest, ReplacingAProfileRepointsItsParticles) {
    particle::ParticleManager manager;
    manager.setParticleProfile(0, profileOf(LEFT));
    particle::ParticleProfile* other = profileOf(RIGHT);
    manager.setParticleProfile(1, other);
    // Two particles from key 0's profile at (4, 4), with speed 0 and lifetime 100; the third
    // particle uses key 1's profile directly.
    manager.genExplosionRect(geo::Rect<int, int>(4, 4, 1, 1), 2, util::Random<double>(0, 0),
                             util::Random<int>(100, 100), 0);
    manager.addParticle(still(4, 4, 100, other));

    particle::ParticleProfile* replacement = profileOf(RIGHT);
    manager.setParticleProfile(0, replacement); // the old profile is freed here
    // Particles on the replaced profile now point at the replacement, while particle 2, on another
    // key's profile, keeps its pointer.
    EXPECT_EQ(manager.getParticle(0).getProfile(), replacement);
    EXPECT_EQ(manager.getParticle(1).getProfile(), replacement);
    EXPECT_EQ(manager.getParticle(2).getProfile(), other);
    manager.update();
    gfx::Bmp target(8, 8);
    manager.drawByCorner(geo::Rect<int, int>(0, 0, 8, 8), geo::Point<int>(0, 0), &target);
    // All three draw RIGHT; an 8 x 8 frame centred on (4, 4) covers the target from (0, 0).
    EXPECT_TRUE(test::showsBlit(&target, BLACK, sheet, RIGHT, geo::Point<int>(0, 0)));

    // Without a profile under the key they have nothing to show, and only clear() removes them.
    manager.setParticleProfile(0, nullptr);
    EXPECT_EQ(manager.getParticle(0).getProfile(), nullptr);
    // Past the lifetime of 100, particle 2, whose profile has a frame, dies, and the two without a
    // profile are left.
    test::Clock::advance(1000);
    manager.update();
    EXPECT_EQ(manager.getParticleCount(), 2u);
    EXPECT_EQ(manager.getParticle(1).getProfile(), nullptr);
}

TEST_F(ParticleManagerTest, ParticlesByIndexOldestFirst) {
    particle::ParticleManager manager;
    // Particles without a profile are accepted; only a null particle is refused.
    for (int i = 0; i < 3; ++i)
        manager.addParticle(still(i, 0, 100, nullptr));
    EXPECT_EQ(test::messageOf([&] { manager.addParticle(nullptr); }), "Cannot add NULL-particle");
    EXPECT_EQ(manager.getParticleCount(), 3u);

    // Removing index 1 moves the later particle down, keeping the oldest first.
    manager.removeParticle(1);
    ASSERT_EQ(manager.getParticleCount(), 2u);
    EXPECT_EQ(xOf(manager, 0), 0.0);
    EXPECT_EQ(manager.getParticle(1).getX(), 2.0);

    const std::string message = "No such praticle with index '2', listsize is '2'";
    EXPECT_EQ(test::messageOf([&] { manager.getParticle(2); }), message);
    EXPECT_EQ(test::messageOf([&] { manager.getParticleConst(2); }), message);
    // The unsigned index is checked against the count, and the largest u32 is reported unchanged.
    EXPECT_EQ(test::messageOf([&] { manager.removeParticle(2u); }), message);
    EXPECT_EQ(test::messageOf([&] { manager.removeParticle(4294967295u); }),
              "No such praticle with index '4294967295', listsize is '2'");

    testing::internal::CaptureStdout();
    manager.removeParticle(&manager.getParticle(0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Attention! ParticleManager, na du weisst schon.\n");
    EXPECT_EQ(manager.getParticleCount(), 2u);
}

// Particles that never die, added and exploded past the pool: the newest stay, the oldest make way, and
// the pool's particles are deleted (run under the sanitizers, a lost one is a leak).
TEST_F(ParticleManagerTest, AFullPoolMakesWayForTheNewestByDeletingTheOldest) {
    const u32 max = particle::ParticleManager::PARTICLES_MAX;
    particle::ParticleManager manager;
    manager.setParticleProfile(0, profileOf(LEFT));
    const particle::ParticleProfile* profile = &manager.getParticleProfile(0);
    for (u32 i = 0; i < max; ++i)
        manager.addParticle(still(i, 0, 0xFFFFFFFF, profile));
    ASSERT_EQ(manager.getParticleCount(), max);
    // One more than the pool holds deletes the oldest, x 0, so index 0 now holds x 1 and the last
    // index holds x max.
    manager.addParticle(still(max, 0, 0xFFFFFFFF, profile));
    EXPECT_EQ(manager.getParticleCount(), max);
    EXPECT_EQ(xOf(manager, 0), 1.0);
    EXPECT_EQ(xOf(manager, max - 1), double(max));

    // A burst of more than the pool holds leaves only its own last ones; a 1 x 1 rectangle puts them all on
    // (7, 7).
    manager.genExplosionRect(geo::Rect<int, int>(7, 7, 1, 1), max + 3, util::Random<double>(0, 0),
                             util::Random<int>(1000000, 1000000), 0);
    // Every older particle has made way, so index 0 belongs to the burst.
    EXPECT_EQ(manager.getParticleCount(), max);
    EXPECT_EQ(xOf(manager, 0), 7.0);
    // Twenty ticks later none has died: the burst lives 1000000 ticks and the rest never die.
    test::Clock::advance(20);
    manager.update();
    EXPECT_EQ(manager.getParticleCount(), max);
}

TEST_F(ParticleManagerTest, UpdateDeletesTheDeadAsItGoes) {
    particle::ParticleManager manager;
    manager.setParticleProfile(0, profileOf(LEFT));
    const particle::ParticleProfile* profile = &manager.getParticleProfile(0);
    const particle::ParticleProfile empty;
    // Particles at x 0 to 4 with these lifetimes; x 5 has a profile without frames and x 6 none,
    // both with lifetime 0.
    const u32 lifetimes[] = {10, 50, 10, 10, 50};
    for (int i = 0; i < 5; ++i)
        manager.addParticle(still(i, 0, lifetimes[i], profile));
    manager.addParticle(still(5, 0, 0, &empty));
    manager.addParticle(still(6, 0, 0, nullptr));

    test::Clock::advance(20);
    // After 20 ticks the three of lifetime 10, at x 0, 2 and 3, are gone and the rest keep their
    // order; a lifetime of 0 ends nothing without frames.
    manager.update();
    ASSERT_EQ(manager.getParticleCount(), 4u);
    const double left[] = {1, 4, 5, 6};
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(xOf(manager, i), left[i]) << i;

    // Those with frames to show die; the others stay for ever.
    test::Clock::advance(100000);
    // The two of lifetime 50 die, and the two without frames remain at indices 0 and 1.
    manager.update();
    ASSERT_EQ(manager.getParticleCount(), 2u);
    EXPECT_EQ(xOf(manager, 0), 5.0);
}

TEST_F(ParticleManagerTest, ActiveLivingAreaDeletesParticlesWhoseFrameLeavesIt) {
    struct Case {
        double x;
        double y;
        bool kept;
    };
    // An 8 x 8 frame centred on the truncated position, in the area (0, 0, 100, 100).
    const Case cases[] = {
        {4, 4, true},     {3.9, 50, false}, {50, 3, false},    {96, 96, true},    {97, 50, false},
        {50, 96.9, true}, {50, 97, false},  {-0.5, 50, false}, {1e12, 50, false}, {-1e12, -1e12, false},
    };
    // Kept means the frame [x - 4, x + 4) fits in [0, 100) after truncation: 96 spans 92 to 100
    // and stays, 97 spans 93 to 101 and goes, 96.9 truncates to 96, and 3.9 to 3, whose frame
    // starts at -1. With the area inactive every case stays.
    for (const bool active : {true, false}) {
        particle::ParticleManager manager;
        manager.setParticleProfile(0, profileOf(LEFT));
        manager.setLivingArea(active, geo::Rect<int, int>(0, 0, 100, 100));
        EXPECT_EQ(manager.isLivingAreaActive(), active);
        EXPECT_EQ(manager.getLivingArea().width, 100);
        for (const Case& c : cases)
            manager.addParticle(still(c.x, c.y, 1000, &manager.getParticleProfile(0)));
        // Lifetimes of 1000 with the clock still at 0, so only the area removes anything.
        manager.update();

        std::set<std::pair<double, double>> left;
        for (u32 i = 0; i < manager.getParticleCount(); ++i)
            left.insert({xOf(manager, i), manager.getParticle(i).getY()});
        for (const Case& c : cases)
            EXPECT_EQ(left.count({c.x, c.y}) == 1, c.kept || !active)
                << c.x << ", " << c.y << " active " << active;
    }
}

TEST_F(ParticleManagerTest, ExplosionsNeedTheirProfile) {
    particle::ParticleManager manager;
    manager.setParticleProfile(0, profileOf(LEFT));
    manager.addParticle(still(0, 0, 100, nullptr));
    const util::Random<double> speed(10, 20);
    const util::Random<int> lifetime(100, 200);
    const geo::Rect<int, int> rect(0, 0, 4, 4);
    const geo::Circle<int, int> circle(0, 0, 4);
    EXPECT_EQ(test::messageOf([&] { manager.genExplosionRect(rect, 3, speed, lifetime, 1); }),
              "No such profile with key '1'");
    EXPECT_EQ(test::messageOf([&] { manager.genExplosionCircle(circle, 3, speed, lifetime, 1); }),
              "No such profile with key '1'");
    // The failed explosions add nothing, not even part of the 3 particles asked for.
    EXPECT_EQ(manager.getParticleCount(), 1u);

    // None to make: the profile is not looked up.
    EXPECT_EQ(test::messageOf([&] {
                  manager.genExplosionRect(rect, 0, speed, lifetime, 1);
                  manager.genExplosionCircle(circle, 0, speed, lifetime, 1);
              }),
              test::NO_EXCEPTION);
    EXPECT_EQ(manager.getParticleCount(), 1u);
}

TEST_F(ParticleManagerTest, RectExplosionFliesAwayFromTheCentre) {
    particle::ParticleManager manager;
    manager.setParticleProfile(0, profileOf(LEFT));
    const particle::ParticleProfile* profile = &manager.getParticleProfile(0);
    // A 3 x 3 rectangle at (10, 20) has its centre at (11, 21); speed 10 truncates to these.
    const struct {
        int dx;
        int dy;
        double vx;
        double vy;
    } directions[] = {{0, 0, 10, 0},   {1, 0, 10, 0},  {1, -1, 7, -7}, {0, -1, 0, -10}, {-1, -1, -7, -7},
                      {-1, 0, -10, 0}, {-1, 1, -7, 7}, {0, 1, 0, 10},  {1, 1, 7, 7}};
    // With 200 particles each of the rectangle's 9 cells is expected to be hit; a particle
    // starting on the centre has no direction away from it and flies along +x.
    manager.genExplosionRect(geo::Rect<int, int>(10, 20, 3, 3), 200, util::Random<double>(10, 10),
                             util::Random<int>(300, 300), 0);
    ASSERT_EQ(manager.getParticleCount(), 200u);
    std::set<std::pair<int, int>> seen;
    for (u32 i = 0; i < manager.getParticleCount(); ++i) {
        const particle::Particle& p = manager.getParticle(i);
        // Cells are found by truncating the position and subtracting the centre (11, 21).
        const int dx = static_cast<int>(p.getX()) - 11;
        const int dy = static_cast<int>(p.getY()) - 21;
        seen.insert({dx, dy});
        EXPECT_EQ(p.getDuration(), 300u);
        EXPECT_EQ(p.getProfile(), profile);
        bool found = false;
        for (const auto& d : directions) {
            if (d.dx != dx || d.dy != dy)
                continue;
            found = true;
            EXPECT_EQ(p.getVector().x, d.vx) << dx << ", " << dy;
            EXPECT_EQ(p.getVector().y, d.vy) << dx << ", " << dy;
        }
        EXPECT_TRUE(found) << dx << ", " << dy;
    }
    EXPECT_EQ(seen.size(), 9u);

    // A rectangle of one pixel or none: every particle starts on the corner and flies along +x.
    for (const int size : {1, 0}) {
        particle::ParticleManager single;
        single.setParticleProfile(0, profileOf(LEFT));
        single.genExplosionRect(geo::Rect<int, int>(-5, 7, size, size), 5, util::Random<double>(10.9, 10.9),
                                util::Random<int>(5, 5), 0);
        for (u32 i = 0; i < 5; ++i) {
            const particle::Particle& p = single.getParticle(i);
            EXPECT_EQ(p.getX(), -5.0) << size;
            EXPECT_EQ(p.getY(), 7.0) << size;
            EXPECT_EQ(p.getVector().x, 10.0) << size;
            EXPECT_EQ(p.getVector().y, 0.0) << size;
        }
    }
}

TEST_F(ParticleManagerTest, ExplosionsStayInTheirBounds) {
    particle::ParticleManager manager;
    manager.setParticleProfile(0, profileOf(LEFT));
    const util::Random<double> speed(5, 50);
    const util::Random<int> lifetime(100, 200);
    // The rectangle covers x -20 to -4 and y 30 to 38 around (-12, 34); the circle has centre (50,
    // 60) and radius 20.
    manager.genExplosionRect(geo::Rect<int, int>(-20, 30, 16, 8), 100, speed, lifetime, 0);
    manager.genExplosionCircle(geo::Circle<int, int>(50, 60, 20), 100, speed, lifetime, 0);
    ASSERT_EQ(manager.getParticleCount(), 200u);
    for (u32 i = 0; i < 200; ++i) {
        const particle::Particle& p = manager.getParticle(i);
        const bool rect = i < 100;
        // Lifetimes are drawn from [100, 200), so 200 itself never occurs.
        EXPECT_GE(p.getDuration(), 100u);
        EXPECT_LT(p.getDuration(), 200u);
        const double vx = p.getVector().x;
        const double vy = p.getVector().y;
        // Each velocity component is truncated to a whole number, losing under 1 each, so the
        // speed falls short of its draw by less than sqrt(2); hence 5 - 1.5 as the lower bound.
        EXPECT_EQ(vx, std::trunc(vx));
        EXPECT_EQ(vy, std::trunc(vy));
        EXPECT_LE(std::hypot(vx, vy), 50.0);
        EXPECT_GT(std::hypot(vx, vy), 5.0 - 1.5);
        double dx = 0;
        double dy = 0;
        if (rect) {
            EXPECT_GE(p.getX(), -20.0);
            EXPECT_LT(p.getX(), -4.0);
            EXPECT_GE(p.getY(), 30.0);
            EXPECT_LT(p.getY(), 38.0);
            dx = p.getX() - (-12);
            dy = p.getY() - 34;
        } else {
            dx = p.getX() - 50;
            dy = p.getY() - 60;
            EXPECT_EQ(dx, std::trunc(dx));
            EXPECT_LT(std::hypot(dx, dy), 20.0);
        }
        // Away from the centre: no component against the offset (truncation may zero one).
        EXPECT_GE(sign(vx) * sign(dx), 0) << i;
        EXPECT_GE(sign(vy) * sign(dy), 0) << i;
    }
}

TEST_F(ParticleManagerTest, ExplosionsDrawInTheirOrder) {
    particle::ParticleManager manager;
    manager.setParticleProfile(0, profileOf(LEFT));
    // Made before the seed: each range draws once when it is made.
    const util::Random<double> speed(0, 1000);
    const util::Random<int> lifetime(0, 1000000);
    // r holds the first four rand() values after seeding 11, which each explosion below must
    // consume in its own order.
    int r[4];
    std::srand(11);
    for (int& value : r)
        value = std::rand();

    // Speed, lifetime, x, y.
    std::srand(11);
    manager.genExplosionRect(geo::Rect<int, int>(0, 0, 1000, 1000), 1, speed, lifetime, 0);
    const particle::Particle& burst = manager.getParticle(0);
    // Each draw is reduced by its range: lifetime r[1] % 1000000, position (r[2] % 1000, r[3] %
    // 1000) in a rectangle at the origin.
    EXPECT_EQ(burst.getDuration(), static_cast<u32>(r[1] % 1000000));
    EXPECT_EQ(burst.getPosition(), geo::FloatPoint(r[2] % 1000, r[3] % 1000));
    const double burstspeed = std::hypot(burst.getVector().x, burst.getVector().y);
    // The speed is r[0] % 1000 before its components are truncated.
    EXPECT_LE(burstspeed, r[0] % 1000);
    EXPECT_GT(burstspeed, r[0] % 1000 - 1.5);

    // Angle, distance, speed, lifetime.
    std::srand(11);
    manager.genExplosionCircle(geo::Circle<int, int>(0, 0, 1000), 1, speed, lifetime, 0);
    const particle::Particle& ring = manager.getParticle(1);
    // A circle uses the same four values in another order: the second is the distance, the third
    // the speed and the fourth the lifetime.
    EXPECT_EQ(ring.getDuration(), static_cast<u32>(r[3] % 1000000));
    const double distance = std::hypot(ring.getX(), ring.getY());
    EXPECT_LE(distance, r[1] % 1000);
    EXPECT_GT(distance, r[1] % 1000 - 1.5);
    const double ringspeed = std::hypot(ring.getVector().x, ring.getVector().y);
    EXPECT_LE(ringspeed, r[2] % 1000);
    EXPECT_GT(ringspeed, r[2] % 1000 - 1.5);
}

TEST_F(ParticleManagerTest, DrawsTheParticlesThatReachIntoTheViewport) {
    // The viewport (8, 4, 16, 12) of a 40 x 32 target; an 8 x 8 frame reaches 4 pixels from its centre.
    const geo::Rect<int, int> viewport(8, 4, 16, 12);
    struct Case {
        geo::Point<int> corner;
        double x;
        double y;
        bool drawn;
        geo::Point<int> at;
    };
    // With corner (100, 200) a point (x, y) lands at (8 + x - 100, 4 + y - 200) and the frame's
    // top-left 4 less: (108, 206) gives (12, 6). A frame that only touches the viewport's edge, at
    // 96 or 120 in x and 196 or 216 in y, is still drawn whole, outside the viewport too; one
    // pixel further it is skipped, as are positions of 1e12 either way.
    const Case cases[] = {
        {{100, 200}, 108, 206, true, {12, 6}},
        {{100, 200}, 108.9, 206.9, true, {12, 6}},
        {{100, 200}, 96, 206, true, {0, 6}},
        {{100, 200}, 95, 206, false, {}},
        {{100, 200}, 108, 196, true, {12, -4}},
        {{100, 200}, 108, 195, false, {}},
        {{100, 200}, 120, 206, true, {24, 6}},
        {{100, 200}, 121, 206, false, {}},
        {{100, 200}, 108, 216, true, {12, 16}},
        {{100, 200}, 108, 217, false, {}},
        // Summed before truncation: 8 - 4.5 is 3.5, which lies outside.
        {{0, 200}, -4.5, 206, false, {}},
        {{0, 200}, -3.5, 206, true, {0, 6}},
        {{0, 0}, 1e12, 10, false, {}},
        {{0, 0}, -1e12, 10, false, {}},
    };
    for (const Case& c : cases) {
        particle::ParticleManager manager;
        manager.setParticleProfile(0, profileOf(LEFT));
        manager.addParticle(still(c.x, c.y, 100, &manager.getParticleProfile(0)));
        // A fresh manager and black target per case, so each picture shows one particle at most.
        gfx::Bmp target(40, 32);
        target.fillEntirely(gfx::BLACK);
        manager.drawByCorner(viewport, c.corner, &target);
        // An empty rectangle stands for nothing drawn.
        const geo::Rect<int, int> shown = c.drawn ? LEFT : geo::Rect<int, int>();
        EXPECT_TRUE(test::showsBlit(&target, BLACK, sheet, shown, c.at)) << c.x << ", " << c.y;
    }
}

TEST_F(ParticleManagerTest, DrawingGoesOldestFirstAndSkipsWhatHasNoFrame) {
    particle::ParticleManager manager;
    manager.setParticleProfile(0, profileOf(LEFT));
    manager.setParticleProfile(1, profileOf(RIGHT));
    const particle::ParticleProfile empty;
    // Four particles on one spot: key 0's profile, key 1's, a profile without frames, and none.
    manager.addParticle(still(108, 206, 100, &manager.getParticleProfile(0)));
    manager.addParticle(still(108, 206, 100, &manager.getParticleProfile(1)));
    manager.addParticle(still(108, 206, 100, &empty));
    manager.addParticle(still(108, 206, 100, nullptr));
    gfx::Bmp target(40, 32);
    target.fillEntirely(gfx::BLACK);
    manager.drawByCorner(geo::Rect<int, int>(8, 4, 16, 12), geo::Point<int>(100, 200), &target);
    // Drawn oldest first, so the second particle's RIGHT covers the first's LEFT, and the two
    // after it add nothing.
    EXPECT_TRUE(test::showsBlit(&target, BLACK, sheet, RIGHT, geo::Point<int>(12, 6)));

    // By centre the viewport is moved by half its size, here back to (8, 4), and culls from there.
    for (const double x : {108.0, 95.0}) {
        particle::ParticleManager centred;
        centred.setParticleProfile(0, profileOf(LEFT));
        centred.addParticle(still(x, 206, 100, &centred.getParticleProfile(0)));
        target.fillEntirely(gfx::BLACK);
        // (16, 10) less half of 16 x 12 is (8, 4), the viewport of the corner tests, so 95 is
        // culled there as before.
        centred.drawByCenter(geo::Rect<int, int>(16, 10, 16, 12), geo::Point<int>(100, 200), &target);
        const geo::Rect<int, int> shown = x == 108.0 ? LEFT : geo::Rect<int, int>();
        EXPECT_TRUE(test::showsBlit(&target, BLACK, sheet, shown, geo::Point<int>(12, 6))) << x;
    }
}

TEST_F(ParticleManagerTest, DrawsTheFrameTheParticlesAgeHasReached) {
    // Two frames of equal duration share the particle's lifetime of 100 ticks in halves.
    particle::ParticleProfile* profile = new particle::ParticleProfile;
    profile->addFrame(particle::ParticleFrame(gfx::BmpClipping(&sheet, LEFT), 1), -1);
    profile->addFrame(particle::ParticleFrame(gfx::BmpClipping(&sheet, RIGHT), 1), -1);
    particle::ParticleManager manager;
    // The manager owns the profile, and the particle points at it too.
    manager.setParticleProfile(0, profile);
    manager.addParticle(still(4, 4, 100, profile));
    gfx::Bmp target(8, 8);
    const struct {
        u32 now;
        geo::Rect<int, int> shown;
    } cases[] = {{0, LEFT}, {50, LEFT}, {51, RIGHT}, {99, RIGHT}};
    for (const auto& c : cases) {
        test::Clock::set(c.now);
        manager.update();
        target.fillEntirely(gfx::BLACK);
        manager.drawByCorner(geo::Rect<int, int>(0, 0, 8, 8), geo::Point<int>(0, 0), &target);
        EXPECT_TRUE(test::showsBlit(&target, BLACK, sheet, c.shown, geo::Point<int>(0, 0))) << c.now;
    }
    test::Clock::set(100);
    manager.update();
    EXPECT_EQ(manager.getParticleCount(), 0u);
}

TEST_F(ParticleManagerTest, CopiesPointAtTheirOwnProfiles) {
    const particle::ParticleProfile external;
    std::unique_ptr<particle::ParticleManager> source(new particle::ParticleManager);
    source->setParticleProfile(0, profileOf(LEFT));
    source->setParticleProfile(3, profileOf(RIGHT));
    source->setParticleProfile(5, profileOf(RIGHT));
    source->setParticleProfile(5, nullptr);
    source->addParticle(still(100, 0, 100, &source->getParticleProfile(0)));
    source->addParticle(still(2, 0, 100, &source->getParticleProfile(3)));
    source->addParticle(still(3, 0, 100, &external));
    source->addParticle(still(4, 0, 100, nullptr));
    // The living area is active but large enough that update removes none of the four.
    source->setLivingArea(true, geo::Rect<int, int>(-10, -10, 500, 500));

    // A copy-constructed and an assigned manager; the assigned one first holds a profile and a
    // particle of its own, which the assignment replaces.
    particle::ParticleManager copy(*source);
    particle::ParticleManager assigned;
    assigned.setParticleProfile(0, profileOf(RIGHT));
    assigned.addParticle(still(9, 9, 100, &assigned.getParticleProfile(0)));
    assigned = *source;
    source.reset(); // the copies must not need it any more

    for (particle::ParticleManager* manager : {&copy, &assigned}) {
        ASSERT_EQ(manager->getParticleCount(), 4u);
        // Profiles the source owned are duplicated, and particles on them point at the copy's
        // profile under the same key; a profile the manager never held, and nullptr, stay as they
        // were.
        EXPECT_EQ(manager->getParticle(0).getProfile(), &manager->getParticleProfile(0));
        EXPECT_EQ(manager->getParticle(1).getProfile(), &manager->getParticleProfile(3));
        EXPECT_EQ(manager->getParticle(2).getProfile(), &external);
        EXPECT_EQ(manager->getParticle(3).getProfile(), nullptr);
        EXPECT_FALSE(manager->hasParticleProfile(5));
        EXPECT_TRUE(manager->isLivingAreaActive());
        EXPECT_EQ(manager->getLivingArea().x, -10);

        manager->update();
        EXPECT_EQ(manager->getParticleCount(), 4u);
        gfx::Bmp target(8, 8);
        target.fillEntirely(gfx::BLACK);
        // With corner (-3, -4) the particle at (2, 0) is centred at (5, 4), so RIGHT's top-left is
        // (1, 0); the one at (100, 0) is off the 8 x 8 target, and the external profile has no
        // frames.
        manager->drawByCorner(geo::Rect<int, int>(0, 0, 8, 8), geo::Point<int>(-3, -4), &target);
        // Only the second particle is in view.
        EXPECT_TRUE(
            test::showsBlit(&target, BLACK, sheet, geo::Rect<int, int>(8, 0, 8, 8), geo::Point<int>(1, 0)));
    }

    const particle::ParticleManager& self = copy;
    // Assigning a manager to itself keeps its particles and profiles.
    copy = self;
    EXPECT_EQ(copy.getParticleCount(), 4u);
    EXPECT_TRUE(copy.hasParticleProfile(0));

    // clear empties particles and profiles and resets the living area to inactive and zero-sized.
    copy.clear();
    EXPECT_EQ(copy.getParticleCount(), 0u);
    EXPECT_FALSE(copy.hasParticleProfile(0));
    EXPECT_FALSE(copy.isLivingAreaActive());
    EXPECT_EQ(copy.getLivingArea().width, 0);
}
