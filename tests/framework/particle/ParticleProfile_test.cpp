/*
 * Checks ParticleProfile as an ordered list of frames whose durations add up to the profile's
 * total. profileOf builds a profile by appending each weight with index -1, and weightsOf reads
 * the weights back, so each case compares plain lists of weights. Insertion and removal take
 * signed indices, where negatives count back from the end. An out-of-range index must throw a set
 * message and leave both the frames and the total unchanged. Further tests check that the total is
 * summed again from the frames left, and that frames and whole profiles are copied rather than
 * shared.
 */
#include "framework/particle/ParticleProfile.h"

#include "framework/gfx/Bmp.h"
#include "framework/particle/ParticleFrame.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// A frame is told apart from the others by its weight.
particle::ParticleFrame frameOf(double weight) {
    // The clipping is left empty since only the weight matters; it is stored as the frame's
    // duration, which weightsOf reads back.
    return particle::ParticleFrame(gfx::BmpClipping(), weight);
}

// Appending with -1 puts each weight after the current last frame, so the profile keeps the order
// of the vector; an empty vector gives an empty profile.
particle::ParticleProfile profileOf(const std::vector<double>& weights) {
    particle::ParticleProfile profile;
    for (const double weight : weights)
        profile.addFrame(frameOf(weight), -1);
    return profile;
}

std::vector<double> weightsOf(const particle::ParticleProfile& profile) {
    std::vector<double> weights;
    for (u32 i = 0; i < profile.getFrameCount(); ++i)
        weights.push_back(profile.getFrame(i)->getDuration());
    return weights;
}

} // namespace

// A new frame goes after the frame its index names; a negative index counts back from the end, so
// -1 is the last frame and -(n + 1) puts the frame first. With {1, 2}, -2 resolves to 0 and gives
// {1, 9, 2}, and -3 resolves to -1 and gives {9, 1, 2}.
TEST(ParticleProfile, AddInsertsAfterTheNamedFrame) {
    struct Case {
        std::vector<double> before;
        int index;
        std::vector<double> after;
    };
    const Case cases[] = {
        {{}, -1, {9}},           {{1}, 0, {1, 9}},
        {{1, 2}, -3, {9, 1, 2}}, {{1, 2}, -2, {1, 9, 2}},
        {{1, 2}, 0, {1, 9, 2}},  {{1, 2}, -1, {1, 2, 9}},
        {{1, 2}, 1, {1, 2, 9}},  {{1, 2, 4}, -4, {9, 1, 2, 4}},
    };
    for (const Case& c : cases) {
        particle::ParticleProfile profile = profileOf(c.before);
        profile.addFrame(frameOf(9), c.index);
        EXPECT_EQ(weightsOf(profile), c.after) << c.index << " on " << c.before.size();
        // Summing the expected weights in list order keeps the comparison exact, since every
        // expected total here is a whole number.
        double total = 0;
        for (const double weight : c.after)
            total += weight;
        EXPECT_EQ(profile.getDuration(), total) << c.index << " on " << c.before.size();
    }
}

// For adding, the message shows the resolved index plus one, the slot the frame would take: 2 on
// two frames reports 3, and -4 on two frames reports -4 + 2 + 1 = -1. Removal shows the resolved
// index itself, so -4 on three frames reports -1. INT_MAX + 1 and INT_MIN + 2 + 1 appear exactly,
// so the sum is not wrapped to int.
TEST(ParticleProfile, IndicesThatNameNoFrameThrowAndChangeNothing) {
    struct Case {
        std::vector<double> frames;
        bool add;
        int index;
        const char* message;
    };
    const Case cases[] = {
        {{}, true, 0, "No such frame with index '1', listsize is '0'"},
        {{}, true, -2, "No such frame with index '-1', listsize is '0'"},
        {{1, 2}, true, 2, "No such frame with index '3', listsize is '2'"},
        {{1, 2}, true, -4, "No such frame with index '-1', listsize is '2'"},
        {{1, 2}, true, INT_MAX, "No such frame with index '2147483648', listsize is '2'"},
        {{1, 2}, true, INT_MIN, "No such frame with index '-2147483645', listsize is '2'"},
        {{}, false, -1, "No such frame with index '-1', listsize is '0'"},
        {{}, false, 0, "No such frame with index '0', listsize is '0'"},
        {{1, 2, 4}, false, 3, "No such frame with index '3', listsize is '3'"},
        {{1, 2, 4}, false, -4, "No such frame with index '-1', listsize is '3'"},
        {{1, 2, 4}, false, INT_MIN, "No such frame with index '-2147483645', listsize is '3'"},
    };
    for (const Case& c : cases) {
        particle::ParticleProfile profile = profileOf(c.frames);
        const double total = profile.getDuration();
        EXPECT_EQ(test::messageOf([&] {
                      if (c.add)
                          profile.addFrame(frameOf(9), c.index);
                      else
                          profile.removeFrame(c.index);
                  }),
                  c.message);
        // A failed call must leave both the frames and the cached total as they were.
        EXPECT_EQ(weightsOf(profile), c.frames) << c.message;
        EXPECT_EQ(profile.getDuration(), total) << c.message;
    }

    const particle::ParticleProfile six = profileOf({1, 1, 1, 1, 1, 1});
    // getFrame takes an unsigned index and does not count back from the end, so UINT_MAX is
    // reported as it is.
    EXPECT_EQ(test::messageOf([&] { six.getFrame(6); }), "No such frame with index '6', listsize is '6'");
    EXPECT_EQ(test::messageOf([&] { six.getFrame(UINT_MAX); }),
              "No such frame with index '4294967295', listsize is '6'");
}

// Removal resolves negative indices the same way as adding: on three frames, -1 removes the last
// frame and -3 the first.
TEST(ParticleProfile, RemoveNamesTheFrameItRemoves) {
    struct Case {
        int index;
        std::vector<double> after;
    };
    const Case cases[] = {{0, {2, 4}}, {1, {1, 4}}, {2, {1, 2}}, {-1, {1, 2}}, {-3, {2, 4}}};
    for (const Case& c : cases) {
        particle::ParticleProfile profile = profileOf({1, 2, 4});
        profile.removeFrame(c.index);
        EXPECT_EQ(weightsOf(profile), c.after) << c.index;
        // Every case leaves two frames, so their sum is the whole expected total.
        EXPECT_EQ(profile.getDuration(), c.after[0] + c.after[1]) << c.index;
    }
}

TEST(ParticleProfile, TotalIsTheSumOfTheFramesLeft) {
    particle::ParticleProfile profile = profileOf({2, 3});
    EXPECT_EQ(profile.getDuration(), 5.0);
    profile.removeFrame(0);
    EXPECT_EQ(profile.getDuration(), 3.0);

    // Subtracting would leave 0.1 + 0.2 - 0.1 = 0.20000000000000004.
    particle::ParticleProfile inexact = profileOf({0.1, 0.2});
    // EXPECT_EQ is used rather than a near comparison, so only a total summed again from the
    // frames left will pass.
    inexact.removeFrame(0);
    EXPECT_EQ(inexact.getDuration(), 0.2);

    // clear must drop both the frames and the total.
    profile.clear();
    EXPECT_EQ(profile.getFrameCount(), 0u);
    EXPECT_EQ(profile.getDuration(), 0.0);
}

// addFrame stores its own copy: clearing the passed frame afterwards must not change the stored
// one, which still points at the sheet and keeps width 3.
TEST(ParticleProfile, FramesAreOwnedCopies) {
    const gfx::Bmp sheet;
    particle::ParticleFrame frame(gfx::BmpClipping(&sheet, geo::Rect<int, int>(1, 2, 3, 4)), 7);
    particle::ParticleProfile profile;
    profile.addFrame(frame, -1);
    frame.clear();
    ASSERT_NE(profile.getFrame(0), &frame);
    EXPECT_EQ(profile.getFrame(0)->getBmp(), &sheet);
    EXPECT_EQ(profile.getFrame(0)->getWidth(), 3);

    // A frame of the profile itself may be added again.
    profile.addFrame(*profile.getFrame(0), -1);
    // Adding a reference into the profile's own list must still copy it as one new frame, giving
    // two distinct frames of weight 7.
    EXPECT_EQ(weightsOf(profile), std::vector<double>({7, 7}));
    EXPECT_NE(profile.getFrame(0), profile.getFrame(1));
}

// Copy construction and assignment must give each profile its own frames; assigning over {5, 5, 5}
// also drops the old three frames.
TEST(ParticleProfile, CopiesAreDeep) {
    particle::ParticleProfile source = profileOf({1, 2});
    particle::ParticleProfile copy(source);
    particle::ParticleProfile assigned = profileOf({5, 5, 5});
    assigned = source;
    source.clear(); // the copies must not share its frames
    for (const particle::ParticleProfile* other : {&copy, &assigned}) {
        EXPECT_EQ(weightsOf(*other), std::vector<double>({1, 2}));
        EXPECT_EQ(other->getDuration(), 3.0);
    }

    // Self-assignment and loading from itself must keep the two frames rather than clear them
    // first.
    const particle::ParticleProfile& self = copy;
    copy = self;
    copy.load(self);
    EXPECT_EQ(weightsOf(copy), std::vector<double>({1, 2}));
}
