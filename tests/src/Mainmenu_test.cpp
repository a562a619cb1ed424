#include "src/Mainmenu.h"

#include "src/Highscore.h"
#include "src/config.h"
#include "src/media.h"

#include "framework/etc/Path.h"
#include "framework/input/Input.h"
#include "harness/Clock.h"
#include "harness/Keys.h"
#include "harness/TempDir.h"
#include "tests/support/Audio.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each menu image is a block of one colour of its own, so the screen tells which was drawn where.
const u32 ENTRY_SIZE = 4;
struct Look {
    u32 disabled;
    u32 enabled;
};
const Look MAIN_LOOKS[MAINMENU_MAIN_END] = {
    {0x00FF00FF, 0x0000FFFF}, {0xFFFF00FF, 0x00FFFFFF}, {0xFF00FFFF, 0x808000FF}};
const Look SUB_LOOKS[MAINMENU_SUB_END] = {
    {0x008000FF, 0x000080FF}, {0x800080FF, 0x008080FF}, {0x400000FF, 0x004000FF}};
const u32 TITLE = 0x000040FF;
// The pages are strips as high as the screen, so their height on it shows wherever they are.
const u32 HOWTO[2] = {0xC00000FF, 0x00C000FF};
const u32 HOWTO_WIDTH = 4;

const input::KEY KEY_B = test::keyOf(input::BUTTON_B);
const input::KEY KEY_X = test::keyOf(input::BUTTON_X);
const input::KEY KEY_LEFT = test::keyOf(input::BUTTON_LEFT);
const input::KEY KEY_RIGHT = test::keyOf(input::BUTTON_RIGHT);

// The animation of one still image of one colour, written into the folder.
std::string still(const test::TempDir& dir, const std::string& name, u32 color, u32 width, u32 height) {
    test::writePng(dir, name + ".png", width, height, std::vector<u32>(width * height, color), false);
    return dir.write(name + ".ani", "<animation><bmp path=\"./" + name +
                                        ".png\"/><frame><rect x=\"0\" y=\"0\" w=\"" + std::to_string(width) +
                                        "\" h=\"" + std::to_string(height) + "\"/></frame></animation>");
}

// A colour as the screen shows it, packed as the harness reads screen pixels.
u32 onScreen(u32 rgba) {
    SDL_Surface* screen = SDL_GetVideoSurface();
    const Uint32 mapped = SDL_MapRGB(screen->format, rgba >> 24, rgba >> 16 & 0xFF, rgba >> 8 & 0xFF);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(mapped, screen->format, &r, &g, &b);
    return static_cast<u32>(r) << 24 | static_cast<u32>(g) << 16 | static_cast<u32>(b) << 8 | 0xFF;
}

struct Box {
    int left, top, right, bottom;
};

// Where each colour lies on the screen, as the box around all its pixels.
std::map<u32, Box> boxes() {
    std::map<u32, Box> found;
    for (int y = 0; y < static_cast<int>(SCREEN_HEIGHT); ++y) {
        for (int x = 0; x < static_cast<int>(SCREEN_WIDTH); ++x) {
            const u32 pixel = test::screenPixel(x, y);
            const auto at = found.find(pixel);
            if (at == found.end()) {
                found[pixel] = {x, y, x, y};
                continue;
            }
            Box& box = at->second;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return found;
}

class MainmenuTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        test::openMedia();
        ASSERT_EQ(test::messageOf([] { config::load(); }), test::NO_EXCEPTION);
        dir = new test::TempDir;
        namespace menu = media::gfx::mainmenu;
        menu::background.load(Path(dir->write("background.ani", "<animation></animation>")));
        menu::title.load(Path(still(*dir, "title", TITLE, ENTRY_SIZE, ENTRY_SIZE)));
        for (u32 i = 0; i < MAINMENU_MAIN_END; ++i) {
            const std::string name = "main_" + std::to_string(i);
            menu::SDL_main[i][0].load(
                Path(still(*dir, name + "_disabled", MAIN_LOOKS[i].disabled, ENTRY_SIZE, ENTRY_SIZE)));
            menu::SDL_main[i][1].load(
                Path(still(*dir, name + "_enabled", MAIN_LOOKS[i].enabled, ENTRY_SIZE, ENTRY_SIZE)));
        }
        for (u32 i = 0; i < MAINMENU_SUB_END; ++i) {
            const std::string name = "sub_" + std::to_string(i);
            menu::sub[i][0].load(
                Path(still(*dir, name + "_disabled", SUB_LOOKS[i].disabled, ENTRY_SIZE, ENTRY_SIZE)));
            menu::sub[i][1].load(
                Path(still(*dir, name + "_enabled", SUB_LOOKS[i].enabled, ENTRY_SIZE, ENTRY_SIZE)));
        }
        for (u32 i = 0; i < 2; ++i)
            menu::howto[i].load(
                Path(still(*dir, "howto_" + std::to_string(i), HOWTO[i], HOWTO_WIDTH, SCREEN_HEIGHT)));
        // Lengths of their own, by which a test tells the two sounds apart on the mixer's channels.
        media::sfx::accept.load(Path(test::writeWav(*dir, "accept.wav", 3000)));
        media::sfx::deny.load(Path(test::writeWav(*dir, "deny.wav", 4000)));
        accept_length = lengthOf(media::sfx::accept);
        media::font::font.load(Path("dat/font/FreeUniversal-Bold.ttf"), FONT_NORMAL_SIZE);
        std::string scores = "<highscores>";
        for (int i = 0; i < 3; ++i)
            scores += "<highscore><entry score=\"3\" name=\"a\"/><entry score=\"2\" name=\"b\"/>"
                      "<entry score=\"1\" name=\"c\"/></highscore>";
        highscores = dir->write("highscores.xml", scores + "</highscores>");
    }

    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    void SetUp() override {
        ASSERT_EQ(test::messageOf([] { config::load(); }), test::NO_EXCEPTION);
        MAINMENU_BLOCK_OFFSET = 300;
        MAINMENU_BLOCK_SPEED = 1000;
        MAINMENU_MAIN_X[0] = 100;
        MAINMENU_MAIN_X[1] = 400;
        MAINMENU_MAIN_X[2] = 700;
        MAINMENU_SUB_X[0] = 150;
        MAINMENU_SUB_X[1] = 400;
        MAINMENU_SUB_X[2] = 650;
        MAINMENU_MAIN_Y = 200;
        MAINMENU_SUB_Y = 260;
        MAINMENU_TITLE_X = 400;
        MAINMENU_TITLE_Y = 80;
        MAINMENU_HOWTO_SPEED = 2.0;
        HIGHSCORE_PATH = highscores;
        DEFAULT_HIGHSCORE_PATH = highscores;
        test::Clock::set(5000);
        highscore = std::make_unique<Highscore>();
        highscore->load();
        menu = std::make_unique<Mainmenu>();
        input::Input::update();
        Mix_HaltChannel(-1);
    }

    void TearDown() override { Mix_HaltChannel(-1); }

    // One frame: `milliseconds` pass, each key goes down and up again, then the menu reads them.
    void frame(u32 milliseconds, std::initializer_list<input::KEY> keys = {}) {
        test::Clock::advance(milliseconds);
        for (input::KEY key : keys)
            test::tapKey(key);
        input::Input::update();
        menu->update();
    }

    void draw() {
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
        menu->draw(*highscore);
        shown = boxes();
    }

    // Where the image of that colour and size has its top-left corner, read off the part on the screen.
    testing::AssertionResult cornerAt(u32 color, u32 width, u32 height, int x, int y) const {
        const auto at = shown.find(onScreen(color));
        if (at == shown.end())
            return testing::AssertionFailure() << std::hex << color << std::dec << " is not on the screen";
        const Box& box = at->second;
        const int left = box.left > 0 ? box.left : box.right - static_cast<int>(width) + 1;
        const int top = box.top > 0 ? box.top : box.bottom - static_cast<int>(height) + 1;
        if (left != x || top != y)
            return testing::AssertionFailure() << std::hex << color << std::dec << " is at (" << left << ", "
                                               << top << "), not (" << x << ", " << y << ")";
        return testing::AssertionSuccess();
    }

    testing::AssertionResult entryAt(u32 color, int center_x, int center_y) const {
        return cornerAt(color, ENTRY_SIZE, ENTRY_SIZE, center_x - static_cast<int>(ENTRY_SIZE) / 2,
                        center_y - static_cast<int>(ENTRY_SIZE) / 2);
    }

    bool isShown(u32 color) const { return shown.count(onScreen(color)) != 0; }

    // Both rows with the given entries highlighted, moved left by `shift` pixels from their rest.
    void expectRows(u32 main, u32 sub, int shift) const {
        for (u32 i = 0; i < MAINMENU_MAIN_END; ++i) {
            const int x = static_cast<int>(MAINMENU_MAIN_X[i]) - shift;
            if (x >= 2 && x < static_cast<int>(SCREEN_WIDTH) - 2) {
                EXPECT_TRUE(entryAt(i == main ? MAIN_LOOKS[i].enabled : MAIN_LOOKS[i].disabled, x, 200)) << i;
            }
            EXPECT_FALSE(isShown(i == main ? MAIN_LOOKS[i].disabled : MAIN_LOOKS[i].enabled)) << i;
        }
        for (u32 i = 0; i < MAINMENU_SUB_END; ++i) {
            const int x = static_cast<int>(MAINMENU_BLOCK_OFFSET + MAINMENU_SUB_X[i]) - shift;
            if (x >= 2 && x < static_cast<int>(SCREEN_WIDTH) - 2) {
                EXPECT_TRUE(entryAt(i == sub ? SUB_LOOKS[i].enabled : SUB_LOOKS[i].disabled, x, 260)) << i;
            }
            EXPECT_FALSE(isShown(i == sub ? SUB_LOOKS[i].disabled : SUB_LOOKS[i].enabled)) << i;
        }
    }

    // The sounds that have started since the last call: "accept", "deny", or "" for none.
    std::string sounds() {
        std::string heard;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel) == 0)
                continue;
            heard += Mix_GetChunk(channel)->alen == accept_length ? "accept" : "deny";
        }
        Mix_HaltChannel(-1);
        return heard;
    }

    static u32 lengthOf(audio::Sound& sound) {
        const u32 channel = sound.play();
        const u32 length = Mix_GetChunk(static_cast<int>(channel))->alen;
        Mix_HaltChannel(-1);
        return length;
    }

    static test::TempDir* dir;
    static std::string highscores;
    static u32 accept_length;
    std::unique_ptr<Highscore> highscore;
    std::unique_ptr<Mainmenu> menu;
    std::map<u32, Box> shown;
};

test::TempDir* MainmenuTest::dir = nullptr;
std::string MainmenuTest::highscores;
u32 MainmenuTest::accept_length = 0;

} // namespace

TEST_F(MainmenuTest, MainRowStopsAtItsEnds) {
    struct Case {
        std::vector<input::KEY> keys; // one frame each
        u32 selection;
    };
    const Case cases[] = {
        {{}, MAINMENU_START},
        {{KEY_LEFT}, MAINMENU_START},
        {{KEY_RIGHT}, MAINMENU_HOWTO},
        {{KEY_RIGHT, KEY_RIGHT, KEY_RIGHT}, MAINMENU_QUIT},
        {{KEY_RIGHT, KEY_RIGHT, KEY_LEFT}, MAINMENU_HOWTO},
    };
    for (const Case& c : cases) {
        menu->clear();
        for (input::KEY key : c.keys)
            frame(16, {key});
        EXPECT_EQ(menu->getMainSelection(), c.selection) << c.keys.size() << " keys";
        EXPECT_FALSE(menu->isSelectionDone());
        draw();
        expectRows(c.selection, MAINMENU_EASY, 0);
    }
    EXPECT_EQ(sounds(), "");
}

TEST_F(MainmenuTest, DrawsTitleAndTheHighscoreBar) {
    frame(16);
    draw();
    EXPECT_TRUE(entryAt(TITLE, 400, 80));
    // The bar is the white text left on its row.
    bool bar = false;
    for (int x = 0; x < static_cast<int>(SCREEN_WIDTH); ++x)
        for (u32 y = HIGHSCORE_BAR_START_Y; y < HIGHSCORE_BAR_START_Y + 20; ++y)
            bar = bar || test::screenPixel(x, static_cast<int>(y)) == onScreen(0xFFFFFFFF);
    EXPECT_TRUE(bar);
    // Both how-to pages lie above the screen.
    EXPECT_FALSE(isShown(HOWTO[0]));
    EXPECT_FALSE(isShown(HOWTO[1]));
}

TEST_F(MainmenuTest, StartOpensTheDifficultyRowAndXClosesIt) {
    frame(16, {KEY_B});
    EXPECT_EQ(sounds(), "accept");
    EXPECT_FALSE(menu->isSelectionDone());
    // The rows slide left at 1000 pixels a second: 16 ms of it happened in the frame of the press.
    draw();
    expectRows(MAINMENU_START, MAINMENU_EASY, 16);
    frame(84);
    draw();
    expectRows(MAINMENU_START, MAINMENU_EASY, 100);

    // The difficulty row has the input now; the main row keeps its entry.
    frame(16, {KEY_RIGHT});
    frame(16, {KEY_RIGHT});
    frame(16, {KEY_RIGHT});
    EXPECT_EQ(menu->getSubSelection(), MAINMENU_HARD);
    EXPECT_EQ(menu->getMainSelection(), MAINMENU_START);
    frame(16, {KEY_LEFT});
    EXPECT_EQ(menu->getSubSelection(), MAINMENU_MEDIUM);
    // A long frame stops exactly on the target.
    frame(5000);
    draw();
    expectRows(MAINMENU_START, MAINMENU_MEDIUM, 300);
    EXPECT_EQ(sounds(), "");

    frame(16, {KEY_X});
    EXPECT_EQ(sounds(), "deny");
    frame(184);
    draw();
    expectRows(MAINMENU_START, MAINMENU_MEDIUM, 100);
    frame(5000);
    draw();
    expectRows(MAINMENU_START, MAINMENU_MEDIUM, 0);

    // Back on the main row; the difficulty stays highlighted for the next time.
    frame(16, {KEY_RIGHT});
    EXPECT_EQ(menu->getMainSelection(), MAINMENU_HOWTO);
    EXPECT_EQ(menu->getSubSelection(), MAINMENU_MEDIUM);
    EXPECT_FALSE(menu->isSelectionDone());
}

TEST_F(MainmenuTest, ADifficultyConfirmedIsDoneWhileInputStillCounts) {
    frame(16, {KEY_B});
    frame(16, {KEY_RIGHT});
    EXPECT_EQ(sounds(), "accept");
    frame(16, {KEY_B});
    EXPECT_TRUE(menu->isSelectionDone());
    EXPECT_EQ(menu->getSubSelection(), MAINMENU_MEDIUM);
    EXPECT_EQ(sounds(), "accept");

    // During the closing fade: X hands the input back to the main row, the choice stays made.
    frame(16, {KEY_X});
    EXPECT_EQ(sounds(), "deny");
    frame(16, {KEY_RIGHT});
    EXPECT_TRUE(menu->isSelectionDone());
    EXPECT_EQ(menu->getMainSelection(), MAINMENU_HOWTO);

    menu->clear();
    EXPECT_FALSE(menu->isSelectionDone());
    EXPECT_EQ(menu->getMainSelection(), MAINMENU_START);
    EXPECT_EQ(menu->getSubSelection(), MAINMENU_EASY);
    // The rows are back at rest at once.
    draw();
    expectRows(MAINMENU_START, MAINMENU_EASY, 0);
}

TEST_F(MainmenuTest, QuitIsDoneWithoutASound) {
    frame(16, {KEY_RIGHT});
    frame(16, {KEY_RIGHT});
    frame(16, {KEY_B});
    EXPECT_TRUE(menu->isSelectionDone());
    EXPECT_EQ(menu->getMainSelection(), MAINMENU_QUIT);
    EXPECT_EQ(sounds(), "");
}

TEST_F(MainmenuTest, HowtoPagesComeOneByOneAndWaitForB) {
    const int height = static_cast<int>(SCREEN_HEIGHT);
    frame(16, {KEY_RIGHT});
    // Two pages a second, from the frame of the press on: a quarter page in each of these two frames.
    frame(125, {KEY_B});
    EXPECT_EQ(sounds(), "accept");
    frame(125, {KEY_LEFT});
    EXPECT_EQ(menu->getMainSelection(), MAINMENU_HOWTO); // the rows read nothing meanwhile
    draw();
    EXPECT_TRUE(cornerAt(HOWTO[0], HOWTO_WIDTH, SCREEN_HEIGHT, 0, -height / 2));
    EXPECT_FALSE(isShown(HOWTO[1]));
    // B before the page rests is ignored; the page stops in full view however long the frame.
    frame(125, {KEY_B});
    frame(5000);
    draw();
    EXPECT_TRUE(cornerAt(HOWTO[0], HOWTO_WIDTH, SCREEN_HEIGHT, 0, 0));
    EXPECT_FALSE(isShown(HOWTO[1]));

    // The press holds the page at rest for its own frame, then both pages move on together.
    frame(125, {KEY_B});
    frame(250);
    draw();
    EXPECT_TRUE(cornerAt(HOWTO[0], HOWTO_WIDTH, SCREEN_HEIGHT, 0, height / 2));
    EXPECT_TRUE(cornerAt(HOWTO[1], HOWTO_WIDTH, SCREEN_HEIGHT, 0, -height / 2));
    frame(5000);
    draw();
    EXPECT_FALSE(isShown(HOWTO[0]));
    EXPECT_TRUE(cornerAt(HOWTO[1], HOWTO_WIDTH, SCREEN_HEIGHT, 0, 0));

    frame(125, {KEY_B});
    frame(250);
    draw();
    EXPECT_TRUE(cornerAt(HOWTO[1], HOWTO_WIDTH, SCREEN_HEIGHT, 0, height / 2));
    EXPECT_FALSE(menu->isSelectionDone());
    EXPECT_EQ(sounds(), "");
    // Once page 1 has left, the main row has the input again, from the next frame on.
    frame(250, {KEY_RIGHT});
    EXPECT_EQ(menu->getMainSelection(), MAINMENU_HOWTO);
    draw();
    EXPECT_FALSE(isShown(HOWTO[0]));
    EXPECT_FALSE(isShown(HOWTO[1]));
    frame(16, {KEY_RIGHT});
    EXPECT_EQ(menu->getMainSelection(), MAINMENU_QUIT);
}

// Each how-to slide arrives by its speed. At a speed whose step rounding loses beside the pages' place, or
// that underflows to 0, a slide could never arrive and the pages would never take B again: it ends as if
// arrived in the first frame that stalls, while a speed that moves the pages still takes its own frames.
TEST_F(MainmenuTest, HowtoSlidesEndAtSpeedsTooSmallToMoveThem) {
    struct Case {
        double speed;
        // Frames of 16 ms from each press of B on: page 0 in, page 1 in, page 1 out. The press that turns a
        // page holds it at rest for its own frame; a slide that ends in the frame of its press also takes
        // the press as the next one, as at any speed that brings a page in at once.
        int frames[3];
    };
    const Case cases[] = {{2.0, {32, 33, 33}}, {1e-300, {1, 1, 1}}, {5e-324, {1, 1, 1}}};
    for (const Case& c : cases) {
        MAINMENU_HOWTO_SPEED = c.speed;
        menu->clear();
        frame(16, {KEY_RIGHT});
        const std::function<bool()> arrived[3] = {
            [&] { return static_cast<bool>(cornerAt(HOWTO[0], HOWTO_WIDTH, SCREEN_HEIGHT, 0, 0)); },
            [&] { return static_cast<bool>(cornerAt(HOWTO[1], HOWTO_WIDTH, SCREEN_HEIGHT, 0, 0)); },
            [&] { return !isShown(HOWTO[0]) && !isShown(HOWTO[1]); },
        };
        for (int slide = 0; slide < 3; ++slide) {
            int frames = 0;
            do {
                frame(16, frames == 0 ? std::initializer_list<input::KEY>{KEY_B}
                                      : std::initializer_list<input::KEY>{});
                ++frames;
                draw();
            } while (!arrived[slide]() && frames < 100);
            EXPECT_EQ(frames, c.frames[slide]) << c.speed << ", slide " << slide;
        }
        // The main row has the input again.
        frame(16, {KEY_RIGHT});
        EXPECT_EQ(menu->getMainSelection(), MAINMENU_QUIT) << c.speed;
        Mix_HaltChannel(-1);
    }
}

TEST_F(MainmenuTest, BCountsInTheFrameThePageArrives) {
    frame(16, {KEY_RIGHT});
    frame(125, {KEY_B});
    frame(375, {KEY_B});
    frame(250);
    draw();
    EXPECT_TRUE(cornerAt(HOWTO[0], HOWTO_WIDTH, SCREEN_HEIGHT, 0, static_cast<int>(SCREEN_HEIGHT) / 2));
}

TEST_F(MainmenuTest, EntriesLeftOfTheOffsetGoPartlyOffTheScreen) {
    MAINMENU_MAIN_X[0] = 299;
    frame(16, {KEY_B});
    frame(5000);
    draw();
    // Its centre at x = -1: only its right-most column is left on the screen.
    EXPECT_TRUE(entryAt(MAIN_LOOKS[0].enabled, -1, 200));
    EXPECT_TRUE(entryAt(MAIN_LOOKS[1].disabled, 100, 200));
    EXPECT_TRUE(entryAt(SUB_LOOKS[0].enabled, 150, 260));
}
