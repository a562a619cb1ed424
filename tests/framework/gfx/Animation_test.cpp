/*
 * Tests gfx::Animation, a list of frames, each cut by a rect from a bitmap and shown for some
 * milliseconds. Its XML files give a <bmp>, an <offset> and <frame>s. Frames naming one file share
 * a single loaded gfx::Bmp, and loading is held to one pixel bound per load and another per
 * program. test::Clock drives timing: update and the non-const draws move the current frame on by
 * the time passed, and the const draws do not. The fixture opens media, sets the clock to 1000 ms
 * and writes an 8x4 sheet to anim/sheet.bmp, beside which the animation files are written.
 */
#include "framework/gfx/Animation.h"

#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Frame.h"
#include "harness/Clock.h"
#include "harness/TempDir.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The RGBA value of the black the targets are filled with, passed to test::showsBlit as their
// background.
const u32 BLACK = gfx::Color(gfx::BLACK).getRGBA();

class AnimationTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        // Timing starts at 1000 ms in each test, and an animation built now counts its first frame
        // from here.
        test::Clock::set(1000);
        sheet.load(8, 4);
        test::fillPattern(sheet);
        // The full path of the written sheet, which bitmaps loaded from it must report.
        sheetfile = test::writeBmp(dir, "anim/sheet.bmp", sheet);
    }

    // An animation file in the folder anim/ of the fixture folder.
    std::string ani(const std::string& body) const {
        // Each call writes anim/a.ani, so './' paths in body resolve against anim/, where the
        // sheet lies.
        return dir.write("anim/a.ani", "<animation>" + body + "</animation>");
    }

    // Three frames of 100 ms cut side by side from the sheet, added by hand.
    void addThreeFrames(gfx::Animation& animation) {
        // Three 2x2 frames at x 0, 2 and 4 of the sheet; index -1 appends each one.
        for (int i = 0; i < 3; ++i)
            animation.addFrame(
                gfx::Frame(&sheet, geo::Rect<int, int>(i * 2, 0, 2, 2), 100, geo::Vector<int>()), -1);
    }

    static const gfx::Frame* current(const gfx::Animation& animation) {
        // The const accessor does not move the frame on, so comparing its address shows which
        // frame is current.
        return &animation.getCurrentFrameConst();
    }

    test::TempDir dir;
    gfx::Bmp sheet;
    std::string sheetfile;
};

} // namespace

TEST_F(AnimationTest, FileDescribesTheFramesAndFramesOfOneImageShareItsBitmap) {
    gfx::Bmp other(2, 2);
    test::writeBmp(dir, "anim/other.bmp", other);
    // The animation's <bmp> and <offset> come after frame 0, yet frame 0 uses the sheet. A frame
    // without <duration> gets 1 ms. A frame's own <offset> is kept apart from the animation's, and
    // an unknown element is skipped.
    const std::string file = ani(R"(
        <frame><rect x="0" y="0" w="4" h="4"/><duration ms="40"/></frame>
        <bmp path="./sheet.bmp"/>
        <offset x="5" y="-2"/>
        <frame><offset x="1" y="2"/><rect x="4" y="0" w="4" h="2"/><ignored/></frame>
        <frame><bmp path="./other.bmp"/><rect x="0" y="1" w="2" h="1"/><duration ms="7"/></frame>
        <frame><bmp path=")" + sheetfile +
                                 R"("/><rect x="1" y="1" w="1" h="1"/></frame>)");
    const gfx::Animation animation{Path(file)};

    EXPECT_EQ(std::string(animation.getPath()), file);
    EXPECT_EQ(animation.getOffset(), geo::IntVector(5, -2));
    ASSERT_EQ(animation.getFrameCount(), 4u);
    struct Expected {
        int x, y, w, h;
        u32 ms;
        int dx, dy;
    };
    const Expected expected[] = {
        {0, 0, 4, 4, 40, 0, 0}, {4, 0, 4, 2, 1, 1, 2}, {0, 1, 2, 1, 7, 0, 0}, {1, 1, 1, 1, 1, 0, 0}};
    for (u32 i = 0; i < 4; ++i) {
        const gfx::Frame& frame = animation.getFrameConst(i);
        const Expected& e = expected[i];
        EXPECT_EQ(frame.getX(), e.x) << i;
        EXPECT_EQ(frame.getY(), e.y) << i;
        EXPECT_EQ(frame.getWidth(), e.w) << i;
        EXPECT_EQ(frame.getHeight(), e.h) << i;
        EXPECT_EQ(frame.getMilliseconds(), e.ms) << i;
        EXPECT_EQ(frame.getOffset().x, e.dx) << i;
        EXPECT_EQ(frame.getOffset().y, e.dy) << i;
    }
    // "./sheet.bmp" and the sheet's full name join to the same path.
    const gfx::Bmp* shared = animation.getFrame(0).getBmp();
    EXPECT_EQ(animation.getFrame(1).getBmp(), shared);
    // Frame 3 names the sheet by its full path and still shares the bitmap, while frame 2 has its
    // own <bmp>.
    EXPECT_EQ(animation.getFrame(3).getBmp(), shared);
    EXPECT_NE(animation.getFrame(2).getBmp(), shared);
    EXPECT_EQ(std::string(shared->getPath()), sheetfile);
    EXPECT_EQ(std::string(animation.getFrame(2).getBmp()->getPath()), dir.file("anim/other.bmp"));
    // Before any update, the first frame is current.
    EXPECT_EQ(current(animation), &animation.getFrame(0));
}

TEST_F(AnimationTest, FramesSpellingOneImageDifferentlyShareItsBitmap) {
    // Extra slashes and './' parts in a path must not produce a second bitmap.
    const std::string spellings[] = {
        "./sheet.bmp",
        ".//sheet.bmp",
        ".///sheet.bmp",
        "./././/sheet.bmp",
        dir.path() + "//anim/./sheet.bmp",
        dir.path() + "/anim//sheet.bmp",
    };
    std::string frames;
    // The 48 frames cycle through the six spellings, and x = i % 8 reaches each of the sheet's 8
    // columns.
    for (int i = 0; i < 48; ++i)
        frames += "<frame><bmp path=\"" + spellings[i % 6] + "\"/><rect x=\"" + std::to_string(i % 8) +
                  "\" y=\"0\" w=\"1\" h=\"1\"/></frame>";
    const gfx::Animation animation{Path(ani(frames))};
    ASSERT_EQ(animation.getFrameCount(), 48u);
    const gfx::Bmp* shared = animation.getFrame(0).getBmp();
    for (u32 i = 0; i < 48; ++i)
        EXPECT_EQ(animation.getFrame(i).getBmp(), shared) << spellings[i % 6];
    EXPECT_EQ(std::string(shared->getPath()), sheetfile) << "the first spelling, joined to the folder";
    // The shared bitmap holds the sheet's pixels, so it was read from the sheet and not left
    // blank.
    for (u32 x = 0; x < 8; ++x)
        EXPECT_EQ(shared->getPixel(x, 0), sheet.getPixel(x, 0)) << x;
}

// Big in pixels, small in bytes: one image of the largest size is as much as an animation's images may hold.
TEST_F(AnimationTest, ImagesTogetherAreBounded) {
    // A run-length file keeps the 4096x4096 image small on disk.
    test::writeRunLengthBmp(dir, "anim/big.bmp", 4096, 4096, gfx::Color(gfx::BLUE));
    const std::string big = R"(<frame><bmp path="./big.bmp"/><rect x="0" y="0" w="8" h="8"/></frame>)"
                            R"(<frame><bmp path=".//big.bmp"/><rect x="8" y="0" w="8" h="8"/></frame>)";
    // The two spellings of big.bmp share one bitmap, so its pixels count once against the load's
    // bound.
    EXPECT_EQ(gfx::Animation(Path(ani(big))).getFrameCount(), 2u) << "one image, shared, fits";
    // The big image takes the whole of one load's allowance and leaves 0, so frame 2's 8x4 sheet
    // is refused.
    const std::string file =
        ani(big + R"(<frame><bmp path="./sheet.bmp"/><rect x="0" y="0" w="1" h="1"/></frame>)");
    EXPECT_EQ(test::messageOf([&] { gfx::Animation animation{Path(file)}; }),
              "Error in frame 2: Couldn't load [Path: '" + sheetfile +
                  "']: its '8x4' pixels are more than the '0' that this load may still hold");
}

// A file is known by what it is, not by how a frame spells it: every name of one file shares one bitmap.
TEST_F(AnimationTest, FramesNamingOneFileByAnyPathShareOneBitmap) {
    // A relative symbolic link in anim/ and a hard link in the top folder give the sheet two more
    // names. './../anim/sheet.bmp' leaves anim/ and comes back.
    ASSERT_EQ(symlink("sheet.bmp", dir.file("anim/link.bmp").c_str()), 0);
    ASSERT_EQ(link(sheetfile.c_str(), dir.file("hard.bmp").c_str()), 0);
    const char* paths[] = {"./sheet.bmp", "./../anim/sheet.bmp", "./link.bmp", "./../hard.bmp"};
    std::string frames;
    for (const char* path : paths)
        frames +=
            std::string("<frame><bmp path=\"") + path + "\"/><rect x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></frame>";
    const gfx::Animation animation{Path(ani(frames))};
    ASSERT_EQ(animation.getFrameCount(), 4u);
    for (u32 i = 1; i < 4; ++i)
        EXPECT_EQ(animation.getFrame(i).getBmp(), animation.getFrame(0).getBmp()) << paths[i];
    // Each bitmap is 8 x 4 = 32 pixels, 64 in all. A separate bitmap for any of the other names
    // would raise this to at least 96.
    EXPECT_EQ(gfx::heldPixels(), 2 * u64(8 * 4)) << "the fixture's sheet and one bitmap of the animation";
}

// The game's animations each naming one small file of the largest size: together they hold no more than
// the program's bound, and a copy is held to it too.
TEST_F(AnimationTest, AnimationsTogetherHoldNoMoreThanTheProgramsBound) {
    const std::string big = test::writeRunLengthBmp(dir, "anim/big.bmp", 4096, 4096, gfx::Color(gfx::BLUE));
    const std::string body = R"(<frame><bmp path="./big.bmp"/><rect x="0" y="0" w="8" h="8"/></frame>)";
    std::vector<std::unique_ptr<gfx::Animation>> held;
    // Animations are loaded while the program could still take one more full-size load, and each
    // one holds a 4096x4096 bitmap.
    while (gfx::HELD_PIXELS_MAX - gfx::heldPixels() >= gfx::LOAD_PIXELS_MAX)
        held.push_back(std::make_unique<gfx::Animation>(Path(ani(body))));
    ASSERT_EQ(held.size(), 3u) << "beside the fixture's sheet";
    // What remains, less than one full-size load, appears in both refusals.
    const u64 left = gfx::HELD_PIXELS_MAX - gfx::heldPixels();
    const std::string refused = "Couldn't load [Path: '" + big +
                                "']: its '4096x4096' pixels are more than the '" + std::to_string(left) +
                                "' that the program may still hold";
    EXPECT_EQ(test::messageOf([&] { gfx::Animation fourth{Path(ani(body))}; }),
              "Error in frame 0: " + refused);
    // A copy loads its own bitmaps, so copying a held animation is also refused against the
    // program's bound. This message carries no frame prefix.
    EXPECT_EQ(test::messageOf([&] { gfx::Animation copy(*held.front()); }), refused);
    EXPECT_EQ(gfx::HELD_PIXELS_MAX - gfx::heldPixels(), left) << "what was refused holds nothing";
}

// A rect must cut pixels out of its image: a frame of no size, or one larger than what it draws, would
// leave a scene waiting for the frame to leave the view for good.
TEST_F(AnimationTest, RectsThatAreEmptyOrReachPastTheirImageAreRefused) {
    struct Case {
        s64 x, y, w, h;
        const char* reason;
    };
    const char* past = "reaches past its image of 8x4";
    // Empty means a width or height of zero or less. Past means the rect starts before 0 or ends
    // beyond 8 across or 4 down; for example, (0, 1, 8, 4) ends at y 5. In 32 bits, INT32_MAX +
    // INT32_MAX would wrap to -2, and INT32_MAX + 2 to INT32_MIN + 1.
    const Case cases[] = {
        {0, 0, -32, -32, "is empty"},
        {0, 0, 0, 4, "is empty"},
        {0, 0, 8, 0, "is empty"},
        {0, 0, INT32_MAX, INT32_MAX, past},
        {0, 0, 9, 4, past},
        {0, 1, 8, 4, past},
        {-1, 0, 2, 2, past},
        {0, INT32_MIN, 1, 1, past},
        // Summed in 32 bits, these would wrap to lie inside the image.
        {INT32_MAX, 0, INT32_MAX, 1, past},
        {7, INT32_MAX, 1, 2, past},
    };
    for (const Case& c : cases) {
        // The values are printed back in the message exactly as written in the file.
        const std::string rect = "<rect x=\"" + std::to_string(c.x) + "\" y=\"" + std::to_string(c.y) +
                                 "\" w=\"" + std::to_string(c.w) + "\" h=\"" + std::to_string(c.h) + "\"/>";
        const std::string file =
            ani(R"(<bmp path="./sheet.bmp"/><frame><rect x="0" y="0" w="8" h="4"/></frame>)"
                "<frame>" +
                rect + "</frame>");
        // The first frame is valid, so the fault is named at frame 1. This refusal has no 'Error
        // in frame' prefix, unlike faults met while loading a bitmap.
        EXPECT_EQ(test::messageOf([&] { gfx::Animation animation{Path(file)}; }),
                  "Couldn't load [Path: '" + file + "']: the rect (x " + std::to_string(c.x) + ", y " +
                      std::to_string(c.y) + ", w " + std::to_string(c.w) + ", h " + std::to_string(c.h) +
                      ") of frame 1 " + c.reason)
            << rect;
    }
    // (7, 3, 1, 1) ends at 8 and 4, exactly the sheet's edges.
    const gfx::Animation corner{
        Path(ani(R"(<bmp path="./sheet.bmp"/><frame><rect x="7" y="3" w="1" h="1"/></frame>)"))};
    EXPECT_EQ(corner.getFrameCount(), 1u) << "the last pixel is inside";
}

TEST_F(AnimationTest, FramesNamingWhatIsNotAFileAreRefusedBeforeItIsOpened) {
    const std::string fifo = dir.file("anim/fifo.bmp");
    // This is a named pipe, and opening it for reading waits for a writer. The test can only end
    // if the path is refused before any open.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = ani(R"(<frame><bmp path="./fifo.bmp"/><rect x="0" y="0" w="1" h="1"/></frame>)");
    EXPECT_EQ(test::messageOf([&] { gfx::Animation animation{Path(file)}; }),
              "Error in frame 0: [Path: '" + fifo + "'] is not a regular file");
}

TEST_F(AnimationTest, ImagePathsWithoutDotSlashAreReadFromTheWorkingDirectory) {
    // A path without './' is passed on as written, so it is looked up from the working directory
    // rather than anim/ and is not found.
    const std::string file = ani(R"(<frame><bmp path="sheet.bmp"/><rect x="0" y="0" w="1" h="1"/></frame>)");
    EXPECT_EQ(test::messageOf([&] { gfx::Animation animation{Path(file)}; }),
              "Error in frame 0: No such file [Path: 'sheet.bmp']");
}

TEST_F(AnimationTest, MalformedFilesNameTheFault) {
    const std::string rect = R"(<rect x="0" y="0" w="1" h="1"/>)";
    const std::string good = "<frame>" + rect + "</frame>";
    struct Case {
        std::string body;
        std::string message;
    };
    // Faults in the animation's own elements name no frame, while faults in a frame name its
    // index. Faults met while building the frame, such as a zero duration or a missing image,
    // begin with 'Error in frame N: '. A duration of 1.5 is refused like a missing one.
    const Case cases[] = {
        {R"(<bmp/>)" + good, "Missing or wrong typed attribute 'path' in block 'bmp'"},
        {R"(<bmp path="./sheet.bmp"/><offset x="a" y="b"/>)", "Wrong typed attribute in animation"},
        {good, "No bmppath defined in frame 0"},
        {R"(<bmp path="./sheet.bmp"/>)" + good + "<frame><duration/>" + rect + "</frame>",
         "Missing or wring typed attribute 'ms' in block 'duration' in frame 1"},
        {R"(<bmp path="./sheet.bmp"/><frame><duration ms="1.5"/>)" + rect + "</frame>",
         "Missing or wring typed attribute 'ms' in block 'duration' in frame 0"},
        {"<frame><bmp/>" + rect + "</frame>",
         "Missing or wrong typed attribute 'path' in block 'bmp' in frame 0"},
        {R"(<bmp path="./sheet.bmp"/><frame><offset x="a" y="b"/>)" + rect + "</frame>",
         "Missing or wrong typed attribute in offset of frame 0"},
        {R"(<bmp path="./sheet.bmp"/><frame/>)", "No rect defined in frame 0"},
        {R"(<bmp path="./sheet.bmp"/><frame><rect x="0" y="0" w="1"/></frame>)",
         "Missing or wrong typed attribute in rect of frame 0"},
        {R"(<bmp path="./sheet.bmp"/><frame><rect x="0" y="0" w="1" h="x"/></frame>)",
         "Missing or wrong typed attribute in rect of frame 0"},
        {R"(<bmp path="./sheet.bmp"/>)" + good + R"(<frame><duration ms="0"/>)" + rect + "</frame>",
         "Error in frame 1: Frame cannot have a duration of 0 ms"},
        {R"(<bmp path="./gone.bmp"/>)" + good,
         "Error in frame 0: No such file [Path: '" + dir.file("anim/gone.bmp") + "']"},
    };
    for (const Case& c : cases) {
        const std::string file = ani(c.body);
        EXPECT_EQ(test::messageOf([&] { gfx::Animation animation{Path(file)}; }), c.message) << c.body;
    }

    // A root other than <animation> is refused.
    const std::string file = dir.write("anim/b.ani", "<other/>");
    EXPECT_EQ(test::messageOf([&] { gfx::Animation animation{Path(file)}; }),
              "Cannot find root block 'animation'");
    // A file that cannot be opened is reported by the XML loader, at row 0 column 0.
    const std::string missing = dir.file("anim/none.ani");
    EXPECT_EQ(test::messageOf([&] { gfx::Animation animation{Path(missing)}; }),
              "Error whilst loading xml: Error in doc '" + missing +
                  "': Failed to open file row: 0 column: 0");
}

TEST_F(AnimationTest, OffsetsTakeZeroForMissingOrNonIntegerCoordinates) {
    struct Case {
        const char* attributes;
        int x, y;
    };
    // In these cases a missing or non-integer coordinate reads as 0 and the file is taken. The
    // same <offset> is given to the animation and to its frame.
    const Case cases[] = {{R"(x="a" y="3")", 0, 3},
                          {R"(x="4")", 4, 0},
                          {R"(y="b")", 0, 0},
                          {R"(x="" y="b")", 0, 0},
                          {"", 0, 0}};
    for (const Case& c : cases) {
        const std::string offset = std::string("<offset ") + c.attributes + "/>";
        const gfx::Animation animation{Path(ani(R"(<bmp path="./sheet.bmp"/>)" + offset + "<frame>" + offset +
                                                R"(<rect x="0" y="0" w="1" h="1"/></frame>)"))};
        EXPECT_EQ(animation.getOffset().x, c.x) << c.attributes;
        EXPECT_EQ(animation.getOffset().y, c.y) << c.attributes;
        EXPECT_EQ(animation.getFrame(0).getOffset().x, c.x) << c.attributes;
        EXPECT_EQ(animation.getFrame(0).getOffset().y, c.y) << c.attributes;
    }
}

TEST_F(AnimationTest, FailedLoadKeepsTheFramesReadBeforeWithoutACurrentOne) {
    const std::string file = ani(R"(<bmp path="./sheet.bmp"/>
        <frame><rect x="0" y="0" w="1" h="1"/></frame><frame><rect x="0"/></frame>)");
    gfx::Animation animation;
    // Frame 0 loads before frame 1's rect, which lacks w and h, is refused.
    EXPECT_NE(test::messageOf([&] { animation.load(file); }), test::NO_EXCEPTION);
    EXPECT_EQ(animation.getFrameCount(), 1u);
    // The path is set only by a load that succeeds.
    EXPECT_TRUE(animation.getPath().isEmpty());
    EXPECT_EQ(test::messageOf([&] { animation.getCurrentFrameConst(); }), "No frames/loop not started");
    // The non-const accessor still returns frame 0, where the const one refuses.
    EXPECT_EQ(&animation.getCurrentFrame(), &animation.getFrame(0));
}

TEST_F(AnimationTest, UpdatesRunThroughFramesByElapsedTimeKeepingTheRemainder) {
    gfx::Animation animation;
    addThreeFrames(animation);
    struct Step {
        u32 at;
        u32 frame;
        u32 loops;
    };
    // 300 ms on frame 1 leave 200 for frame 2 and 100 for frame 0, which stays while 100 is not above 100.
    const Step steps[] = {{1050, 0, 0}, {1150, 1, 0}, {1400, 0, 1}, {1400, 0, 1}, {1401, 1, 1}, {2101, 2, 3}};
    // At 2101, frame 1 has run since 1400, for 701 ms. Frames 1, 2, 0, 1, 2, 0 and 1 each take 100
    // ms, reaching frame 0 twice for loops 2 and 3. The last 1 ms falls on frame 2.
    for (const Step& s : steps) {
        test::Clock::set(s.at);
        animation.update();
        EXPECT_EQ(current(animation), &animation.getFrame(s.frame)) << "at " << s.at;
        EXPECT_EQ(animation.getLoopCount(), s.loops) << "at " << s.at;
    }
}

TEST_F(AnimationTest, ResetsRestartTheLoopTheCountOrTheFrame) {
    gfx::Animation animation;
    addThreeFrames(animation);
    // From 1000, frames 0, 1, 2 and 0 have each run 100 ms. By 1450, frame 1 has run 50 ms and one
    // loop is done.
    test::Clock::set(1450);
    animation.update();
    ASSERT_EQ(current(animation), &animation.getFrame(1));
    ASSERT_EQ(animation.getLoopCount(), 1u);

    // resetFrame restarts frame 1's time at 1450, so at 1550 it has run 100 ms, which is not above
    // 100.
    animation.resetFrame();
    test::Clock::set(1550);
    animation.update();
    EXPECT_EQ(current(animation), &animation.getFrame(1)) << "a full 100 ms again on frame 1";

    test::Clock::set(1600);
    // resetLoop goes back to frame 0 and restarts its time at 1600, but keeps the loop count.
    animation.resetLoop();
    EXPECT_EQ(current(animation), &animation.getFrame(0));
    EXPECT_EQ(animation.getLoopCount(), 1u);
    test::Clock::set(1700);
    animation.update();
    EXPECT_EQ(current(animation), &animation.getFrame(0)) << "the clock restarted at the reset";

    // reset also clears the count.
    animation.reset();
    EXPECT_EQ(animation.getLoopCount(), 0u);
    EXPECT_EQ(current(animation), &animation.getFrame(0));
}

TEST_F(AnimationTest, OneFrameNeverAdvancesAndNoFramesHaveNoCurrentFrame) {
    gfx::Animation animation;
    EXPECT_EQ(test::messageOf([&] { animation.getCurrentFrame(); }), "No frames");
    EXPECT_EQ(test::messageOf([&] { animation.getCurrentFrameConst(); }), "No frames/loop not started");
    gfx::Bmp target(4, 4);
    target.fillEntirely(gfx::BLACK);
    // With no frames, both draws do nothing and throw nothing, and the empty rect checks that the
    // target stays black.
    animation.drawByCorner(geo::Point<int>(0, 0), &target);
    animation.drawByCenterConst(geo::Point<int>(0, 0), &target);
    EXPECT_TRUE(test::showsBlit(&target, BLACK, sheet, geo::Rect<int, int>(), geo::Point<int>(0, 0)));

    // Index 0 of an empty list inserts the first frame, lasting 1 ms.
    animation.addFrame(gfx::Frame(&sheet, geo::Rect<int, int>(0, 0, 2, 2), 1, geo::Vector<int>()), 0);
    // 49 seconds later, the single frame is still current and no loop is counted.
    test::Clock::set(50000);
    EXPECT_EQ(&animation.getCurrentFrame(), &animation.getFrame(0));
    EXPECT_EQ(animation.getLoopCount(), 0u);
}

TEST_F(AnimationTest, FramesAreFoundAndInsertedByIndex) {
    gfx::Animation animation;
    addThreeFrames(animation);
    // Indexes run from 0 to count - 1.
    EXPECT_EQ(test::messageOf([&] { animation.getFrame(3); }),
              "No such frame with index '3', listlength is '3'");
    test::Clock::set(1150);
    // Frame 1 is current at 1150.
    animation.update();
    const gfx::Frame* shown = current(animation);

    const gfx::Frame added(&sheet, geo::Rect<int, int>(7, 3, 1, 1), 100, geo::Vector<int>());
    struct Case {
        int index;
        u32 at;
    };
    // Each insertion lands at `at` of the list as it then is (3, 4, 5 frames).
    const Case cases[] = {{-1, 3}, {0, 0}, {-3, 3}};
    // A negative index counts back from past the end and lands at length + 1 + index: -1 on 3
    // frames lands at 3, and -3 on 5 frames lands at 3. The frame is copied in rather than kept by
    // address.
    for (const Case& c : cases) {
        animation.addFrame(added, c.index);
        EXPECT_EQ(animation.getFrame(c.at).getX(), 7) << c.index;
        EXPECT_EQ(animation.getFrame(c.at).getBmp(), &sheet) << c.index;
        EXPECT_NE(&animation.getFrame(c.at), &added) << c.index;
    }
    EXPECT_EQ(animation.getFrameCount(), 6u);
    // Inserting moves no frame object: after the insert at 0, the shown frame is the same object,
    // now at index 2.
    EXPECT_EQ(current(animation), shown);
    EXPECT_EQ(&animation.getFrame(2), shown);

    EXPECT_EQ(test::messageOf([&] { animation.addFrame(added, 7); }),
              "Cannot insert frame at index '7', listlength is '6'");
    // -8 on 6 frames gives 6 + 1 - 8 = -1, the index the message reports.
    EXPECT_EQ(test::messageOf([&] { animation.addFrame(added, -8); }),
              "Cannot insert frame at index '-1', listlength is '6'");
}

// Whichever frame is current: the game sizes its sprites by the first.
TEST_F(AnimationTest, TheFirstFrameGivesTheSizeAndNoFramesGiveZero) {
    gfx::Animation animation;
    EXPECT_EQ(animation.getFirstFrameWidth(), 0);
    EXPECT_EQ(animation.getFirstFrameHeight(), 0);
    animation.addFrame(gfx::Frame(&sheet, geo::Rect<int, int>(0, 0, 3, 2), 100, geo::Vector<int>()), -1);
    animation.addFrame(gfx::Frame(&sheet, geo::Rect<int, int>(3, 0, 5, 4), 100, geo::Vector<int>()), -1);
    test::Clock::set(1150);
    animation.update();
    ASSERT_EQ(current(animation), &animation.getFrame(1));
    // Frame 1 is current, yet the sizes are frame 0's 3x2.
    EXPECT_EQ(animation.getFirstFrameWidth(), 3);
    EXPECT_EQ(animation.getFirstFrameHeight(), 2);
}

TEST_F(AnimationTest, DrawsAddBothOffsetsAndOnlyTheNonConstOnesAdvance) {
    gfx::Animation animation;
    animation.addFrame(gfx::Frame(&sheet, geo::Rect<int, int>(0, 0, 4, 4), 100, geo::Vector<int>(1, 2)), -1);
    animation.addFrame(gfx::Frame(&sheet, geo::Rect<int, int>(4, 0, 4, 4), 100, geo::Vector<int>(1, 2)), -1);
    // Draws add the animation's (3, 0) and each frame's (1, 2), 4 across and 2 down in all.
    animation.setOffset(geo::Vector<int>(3, 0));
    const geo::Rect<int, int> first(0, 0, 4, 4);
    const geo::Rect<int, int> second(4, 0, 4, 4);
    // Corner (2, 2) draws at (6, 4). By centre, (8, 8) less half of 4x4 is (6, 6), giving (10, 8).
    // A part (0, 0, 3, 6) is cut in the frame's coordinates, where the frame spans x 1 to 5 and y
    // 2 to 6, leaving 2x4 of it. By centre, the point loses half the part: (4, 5) - (1, 3) + (4,
    // 2) = (7, 4).
    const std::vector<test::DrawCase> cases = {
        {"corner", [&](gfx::Bmp* t) { animation.drawByCorner(geo::Point<int>(2, 2), t); }, second, {6, 4}},
        {"centre", [&](gfx::Bmp* t) { animation.drawByCenter(geo::Point<int>(8, 8), t); }, first, {10, 8}},
        {"part by corner",
         [&](gfx::Bmp* t) {
             animation.drawByCorner(geo::Point<int>(2, 2), geo::Rect<int, int>(0, 0, 3, 6), t);
         },
         {4, 0, 2, 4},
         {6, 4}},
        {"part by centre",
         [&](gfx::Bmp* t) {
             animation.drawByCenter(geo::Point<int>(4, 5), geo::Rect<int, int>(0, 0, 3, 6), t);
         },
         {0, 0, 2, 4},
         {7, 4}},
        {"const corner",
         [&](gfx::Bmp* t) { animation.drawByCornerConst(geo::Point<int>(2, 2), t); },
         first,
         {6, 4}},
        {"const centre",
         [&](gfx::Bmp* t) { animation.drawByCenterConst(geo::Point<int>(8, 8), t); },
         first,
         {10, 8}},
    };
    animation.update();
    // Draws run at 1101, 1202, 1303, 1404, 1505 and 1606. The non-const draws show frames 1, 0, 1
    // and 0, and the const draws keep frame 0.
    u32 now = 1000;
    // 101 ms pass before each draw: each but the const ones moves on by a frame.
    test::expectDraws(sheet, 16, 16, cases, [&] { test::Clock::set(now += 101); });
}

// Offsets from a file may lie near the limits of int: the point and both offsets are summed wide and
// clamped once, so offsets that cancel out place the frame exactly, and a sum beyond int is clamped to
// it before the blit's cut to 16 bits (2147483647 cuts to -1). A part is cut in the frame's own
// coordinates, its offset included.
TEST_F(AnimationTest, OffsetsNearTheLimitsOfIntAreAddedWide) {
    struct Case {
        int animationx, framex;
        int cornerx;
        int shownx;
    };
    // The two x offsets sum first: 2147483647 - 2147483647 = 0, so corner 2 shows at 2. 2147483647
    // + 2147483647 + 5, or 2147483647 + 2147483645, clamps to 2147483647 and shows at -1. y is 2 +
    // 1 + 0 = 3 in every case.
    const Case cases[] = {
        {2147483647, -2147483647, 2, 2},
        {-2147483647, 2147483647, 3, 3},
        {2147483647, 2147483647, 5, -1},
        {2147483647, 0, 2147483645, -1},
    };
    for (const Case& c : cases) {
        gfx::Animation animation(
            Path(ani("<bmp path=\"./sheet.bmp\"/><offset x=\"" + std::to_string(c.animationx) +
                     "\" y=\"1\"/><frame><rect x=\"0\" y=\"0\" w=\"4\" h=\"4\"/><offset x=\"" +
                     std::to_string(c.framex) + "\" y=\"0\"/></frame>")));
        const struct {
            const char* name;
            std::function<void(gfx::Bmp*)> draw;
            geo::Rect<int, int> shown;
        } draws[] = {
            {"corner",
             [&](gfx::Bmp* t) { animation.drawByCorner(geo::Point<int>(c.cornerx, 2), t); },
             {0, 0, 4, 4}},
            {"centre",
             [&](gfx::Bmp* t) { animation.drawByCenter(geo::Point<int>(c.cornerx + 2, 4), t); },
             {0, 0, 4, 4}},
            {"part by corner",
             [&](gfx::Bmp* t) {
                 // The part starts at the frame's offset, its left edge in frame coordinates, so
                 // 3x3 from the image's corner is shown.
                 animation.drawByCorner(geo::Point<int>(c.cornerx, 2), geo::Rect<int, int>(c.framex, 0, 3, 3),
                                        t);
             },
             {0, 0, 3, 3}},
            {"part by centre",
             [&](gfx::Bmp* t) {
                 // The centre of a 3x3 part is 1 in from its corner, so cornerx + 1 gives the same
                 // place as the corner draws.
                 animation.drawByCenter(geo::Point<int>(c.cornerx + 1, 3),
                                        geo::Rect<int, int>(c.framex, 0, 3, 3), t);
             },
             {0, 0, 3, 3}},
        };
        for (const auto& d : draws) {
            // A fresh black target for each draw, so each check sees only that draw.
            gfx::Bmp target(16, 16);
            target.fillEntirely(gfx::BLACK);
            d.draw(&target);
            EXPECT_TRUE(test::showsBlit(&target, BLACK, sheet, d.shown, geo::Point<int>(c.shownx, 3)))
                << d.name << " " << c.animationx << " " << c.framex;
        }
    }
}

TEST_F(AnimationTest, CopiesOwnTheirBitmapsAndKeepTheSharingAndTheCurrentFrame) {
    gfx::Bmp outside(2, 2);
    test::fillPattern(outside);
    gfx::Animation copy;
    const gfx::Bmp* sourcesheet = nullptr;
    {
        gfx::Animation source{Path(ani(R"(<bmp path="./sheet.bmp"/><offset x="3" y="4"/>
            <frame><rect x="0" y="0" w="2" h="2"/><duration ms="100"/></frame>
            <frame><rect x="2" y="0" w="2" h="2"/><duration ms="100"/></frame>)"))};
        // One frame uses a bitmap the animation did not load, 5 ms long, and a default frame has
        // no bitmap.
        source.addFrame(gfx::Frame(&outside, geo::Rect<int, int>(0, 0, 2, 2), 5, geo::Vector<int>()), -1);
        source.addFrame(gfx::Frame(), -1);
        test::Clock::set(1150);
        source.update();
        // At 1150, frame 1 of the source is current.
        ASSERT_EQ(current(source), &source.getFrame(1));
        sourcesheet = source.getFrame(0).getBmp();
        // The assignment happens in the inner scope, and the source and its bitmaps are destroyed
        // at the closing brace.
        copy = source;
        EXPECT_EQ(std::string(copy.getPath()), std::string(source.getPath()));
    }
    ASSERT_EQ(copy.getFrameCount(), 4u);
    EXPECT_EQ(copy.getOffset(), geo::IntVector(3, 4));
    EXPECT_EQ(current(copy), &copy.getFrame(1));
    EXPECT_EQ(copy.getLoopCount(), 0u);

    const gfx::Bmp* copysheet = copy.getFrame(0).getBmp();
    // The copy made its own sheet bitmap, which its frames 0 and 1 still share.
    EXPECT_NE(copysheet, sourcesheet);
    EXPECT_EQ(copy.getFrame(1).getBmp(), copysheet);
    EXPECT_EQ(copy.getFrame(1).getX(), 2);
    const gfx::Bmp* copyoutside = copy.getFrame(2).getBmp();
    ASSERT_NE(copyoutside, nullptr);
    // The outside bitmap is copied as well, and the frame without a bitmap stays without one.
    EXPECT_NE(copyoutside, &outside);
    EXPECT_EQ(copy.getFrame(2).getMilliseconds(), 5u);
    EXPECT_EQ(copy.getFrame(3).getBmp(), nullptr);

    // The source and its bitmaps are gone; the copy draws from its own.
    gfx::Bmp target(8, 8);
    target.fillEntirely(gfx::BLACK);
    copy.drawByCornerConst(geo::Point<int>(0, 0), &target);
    // The copy's current frame, x 2 of the sheet, lands at the animation offset (3, 4).
    EXPECT_TRUE(
        test::showsBlit(&target, BLACK, sheet, geo::Rect<int, int>(2, 0, 2, 2), geo::Point<int>(3, 4)));
    // The copied outside bitmap holds the same pixels as the original.
    EXPECT_TRUE(
        test::showsBlit(copyoutside, 0, outside, geo::Rect<int, int>(0, 0, 2, 2), geo::Point<int>(0, 0)));
}

TEST_F(AnimationTest, LoadingFromItselfOrItsOwnPathKeepsItsFrames) {
    const std::string file =
        ani(R"(<bmp path="./sheet.bmp"/><frame><rect x="0" y="0" w="2" h="2"/></frame>)");
    gfx::Animation animation{Path(file)};
    // Reloading from its own path leaves one frame, neither doubled nor lost, and keeps the path.
    animation.load(animation.getPath());
    EXPECT_EQ(std::string(animation.getPath()), file);
    EXPECT_EQ(animation.getFrameCount(), 1u);

    const gfx::Animation& same = animation;
    // Self-assignment keeps the frames and the current frame.
    animation = same;
    EXPECT_EQ(animation.getFrameCount(), 1u);
    EXPECT_EQ(current(animation), &animation.getFrame(0));
}

TEST_F(AnimationTest, RunLengthEncodingReachesEveryOwnBitmapButNotACallersOne) {
    gfx::Bmp other(2, 2);
    test::writeBmp(dir, "anim/other.bmp", other);
    gfx::Animation animation{
        Path(ani(R"(<bmp path="./sheet.bmp"/><frame><rect x="0" y="0" w="4" h="4"/></frame>
        <frame><bmp path="./other.bmp"/><rect x="0" y="0" w="2" h="2"/></frame>)"))};
    // This frame uses the fixture's sheet, passed in by pointer.
    animation.addFrame(gfx::Frame(&sheet, geo::Rect<int, int>(0, 0, 2, 2), 1, geo::Vector<int>()), -1);
    for (bool active : {true, false}) {
        animation.setRleAccelerationActive(active);
        EXPECT_EQ(animation.getFrame(0).getBmp()->isRleAccelerationActive(), active);
        EXPECT_EQ(animation.getFrame(1).getBmp()->isRleAccelerationActive(), active);
        // The setting reaches only the bitmaps the animation loaded itself.
        EXPECT_FALSE(sheet.isRleAccelerationActive());
    }
}
