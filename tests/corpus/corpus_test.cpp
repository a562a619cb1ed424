// Files that real tools wrote, each loaded as the game loads its kind and held to the table below: accepted
// and played or drawn, or refused with the message of a reason that the README's "Media files" paragraph
// quotes. ctest gathers them into CORPUS_DIR first (the test corpus_gather, tests/corpus/gather.sh); to run
// this binary alone, run `bash tests/corpus/gather.sh BUILD_DIR/corpus` once before.

#include "src/Level.h"
#include "src/config.h"
#include "src/font_sizes.h"
#include "src/media.h"

#include "framework/audio/MusicPlayer.h"
#include "framework/audio/Sound.h"
#include "framework/audio/SoundPlayer.h"
#include "framework/audio/Track.h"
#include "framework/etc/Path.h"
#include "framework/font/TtfFont.h"
#include "framework/font/TtfLabel.h"
#include "framework/geo/Point.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "harness/TempDir.h"
#include "tests/support/Audio.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A reason a file is refused: its words as the README's paragraph quotes them, and the reason of the
// message, after the loader's prefix, which holds those words; "{path}" stands for the file's printed path.
struct Reason {
    const char* readme;
    const char* message;
};

// By the kind's folder and a file name pattern (fnmatch), the first that matches: accepted (no reason), or
// refused for the reason. An optional row is for files a tool writes only where it is installed.
struct Expectation {
    const char* kind;
    const char* pattern;
    const Reason* refused;
    bool optional = false;
};

// The words the README quotes that several reasons share.
const char* const NOT_PCM = "is not PCM (1)";
const char* const NOT_8_OR_16_BITS = "bits, not 8 or 16";
const char* const OUTSIDE_RATES = "Hz is outside 8000 to 192000 Hz";
const char* const ABOVE_SIDE = "is above '8192x8192'";

const Reason NOT_WAVE{"it is not a RIFF WAVE file", "it is not a RIFF WAVE file"};
const Reason WAVE_EXTENSIBLE{NOT_PCM, "its sample format 65534 is not PCM (1)"};
const Reason WAVE_FLOAT{NOT_PCM, "its sample format 3 is not PCM (1)"};
const Reason WAVE_ULAW{NOT_PCM, "its sample format 7 is not PCM (1)"};
const Reason WAVE_IMA_ADPCM{NOT_PCM, "its sample format 17 is not PCM (1)"};
const Reason WAVE_MS_ADPCM{NOT_PCM, "its sample format 2 is not PCM (1)"};
const Reason WAVE_24_BITS{NOT_8_OR_16_BITS, "its samples have 24 bits, not 8 or 16"};
const Reason WAVE_32_BITS{NOT_8_OR_16_BITS, "its samples have 32 bits, not 8 or 16"};
const Reason WAVE_4_CHANNELS{"channels, not 1 or 2", "it has 4 channels, not 1 or 2"};
const Reason WAVE_4000_HZ{OUTSIDE_RATES, "its sample rate 4000 Hz is outside 8000 to 192000 Hz"};
const Reason WAVE_384000_HZ{OUTSIDE_RATES, "its sample rate 384000 Hz is outside 8000 to 192000 Hz"};
const Reason SOUND_BYTES{"bytes, more than", "{path} is 4233644 bytes, more than 2097152"};
const Reason NOT_OGG{"it is not an Ogg file", "it is not an Ogg file"};
const Reason NOT_TRUETYPE{"it is not a TrueType font", "it is not a TrueType font"};
const Reason NOT_IMAGE{"it is neither PNG nor BMP", "it is neither PNG nor BMP"};
const Reason IMAGE_SIDE_8193x1{ABOVE_SIDE, "its size '8193x1' is above '8192x8192'"};
const Reason IMAGE_SIDE_1x8193{ABOVE_SIDE, "its size '1x8193' is above '8192x8192'"};
const Reason IMAGE_PIXELS{"is above '16777216' pixels", "its size '4097x4097' is above '16777216' pixels"};
const Reason GREY_TRANSPARENT_SHADE{
    "it is a grey PNG with a transparent shade",
    "it is a grey PNG with a transparent shade, which its decoder does not read"};

const Expectation EXPECTATIONS[] = {
    {"sound", "sox-24bit.wav", &WAVE_EXTENSIBLE},
    {"sound", "sox-24bit-wavpcm.wav", &WAVE_24_BITS},
    {"sound", "sox-32bit-float.wav", &WAVE_FLOAT},
    {"sound", "sox-ulaw.wav", &WAVE_ULAW},
    {"sound", "sox-ima-adpcm.wav", &WAVE_IMA_ADPCM},
    {"sound", "sox-ms-adpcm.wav", &WAVE_MS_ADPCM},
    {"sound", "sox-4ch.wav", &WAVE_EXTENSIBLE},
    {"sound", "sox-4ch-wavpcm.wav", &WAVE_4_CHANNELS},
    {"sound", "sox-4000hz.wav", &WAVE_4000_HZ},
    {"sound", "sox-384000hz.wav", &WAVE_384000_HZ},
    {"sound", "sox-24s-44100hz-2ch.wav", &SOUND_BYTES},
    {"sound", "sox-*.wav", nullptr},
    {"sound", "sndfile-pcm24.wav", &WAVE_24_BITS},
    {"sound", "sndfile-float32.wav", &WAVE_FLOAT},
    {"sound", "sndfile-wavex.wav", &WAVE_EXTENSIBLE},
    {"sound", "sndfile-rf64.wav", &NOT_WAVE},
    {"sound", "sndfile-w64.wav", &NOT_WAVE},
    {"sound", "sndfile-aiff.wav", &NOT_WAVE},
    {"sound", "sndfile-*.wav", nullptr},
    {"sound", "wave-24bit.wav", &WAVE_24_BITS},
    {"sound", "wave-32bit.wav", &WAVE_32_BITS},
    {"sound", "wave-*.wav", nullptr},
    {"sound", "oggenc-as-effect.wav", &NOT_WAVE},
    {"sound", "ffmpeg-*.wav", nullptr, true},

    {"music", "sox-wav-as-track.ogg", &NOT_OGG},
    {"music", "*.ogg", nullptr},
    {"music", "*.oga", nullptr},

    {"font", "*.ttf", nullptr},
    {"font", "*.otf", &NOT_TRUETYPE},
    {"font", "*.woff", &NOT_TRUETYPE},
    {"font", "*.woff2", &NOT_TRUETYPE},
    {"font", "*.eot", &NOT_TRUETYPE},
    {"font", "*.svg", &NOT_TRUETYPE},

    {"image", "pil-8193x1.png", &IMAGE_SIDE_8193x1},
    {"image", "pil-1x8193.bmp", &IMAGE_SIDE_1x8193},
    {"image", "pil-4097x4097.png", &IMAGE_PIXELS},
    {"image", "pil-grey-trns.png", &GREY_TRANSPARENT_SHADE},
    {"image", "pil-*", nullptr},
    {"image", "magick-jpeg.png", &NOT_IMAGE},
    {"image", "magick-gif.bmp", &NOT_IMAGE},
    {"image", "magick-tiff.png", &NOT_IMAGE},
    {"image", "magick-tga.bmp", &NOT_IMAGE},
    {"image", "magick-ico.bmp", &NOT_IMAGE},
    {"image", "magick-ppm.png", &NOT_IMAGE},
    {"image", "magick-*", nullptr},
};

const fs::path CORPUS = CORPUS_DIR;

std::string printed(const fs::path& file) {
    std::ostringstream text;
    text << Path(file.string());
    return text.str();
}

std::string reasonFor(const Reason& reason, const fs::path& file) {
    std::string message = reason.message;
    const std::string placeholder = "{path}";
    const std::string::size_type at = message.find(placeholder);
    if (at != std::string::npos)
        message.replace(at, placeholder.size(), printed(file));
    return message;
}

const Expectation* expectationOf(const std::string& kind, const std::string& name) {
    for (const Expectation& expectation : EXPECTATIONS)
        if (kind == expectation.kind && fnmatch(expectation.pattern, name.c_str(), 0) == 0)
            return &expectation;
    return nullptr;
}

struct CorpusFile {
    fs::path path;
    const Expectation& expectation;
};

// The kind's files in name order, each with its row. The table must name every file, and every row that
// is not optional must match one: a tool that stopped writing a file, or a new one, shows here.
std::vector<CorpusFile> filesOf(const std::string& kind) {
    if (!fs::is_directory(CORPUS / kind)) {
        ADD_FAILURE() << CORPUS / kind << " is missing: run tests/corpus/gather.sh " << CORPUS;
        return {};
    }
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(CORPUS / kind))
        paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<CorpusFile> files;
    std::set<const Expectation*> matched;
    for (const fs::path& path : paths) {
        const Expectation* expectation = expectationOf(kind, path.filename().string());
        if (expectation == nullptr) {
            ADD_FAILURE() << path << " has no row in the table";
            continue;
        }
        matched.insert(expectation);
        files.push_back({path, *expectation});
    }
    for (const Expectation& expectation : EXPECTATIONS)
        if (kind == expectation.kind && !expectation.optional && matched.count(&expectation) == 0)
            ADD_FAILURE() << "no file of " << kind << " matches '" << expectation.pattern << "'";
    return files;
}

// The frames SDL's mixing thread has mixed. It mixes on the audio driver's own real time, a buffer of the
// mixer's 1024 frames each 46 ms.
std::atomic<unsigned long> buffers_mixed(0);

void countMix(void*, Uint8*, int) {
    ++buffers_mixed;
}

// Lets the mixing thread mix what was started: two buffers, so that one began after the start.
bool mixAMoment() {
    const unsigned long start = buffers_mixed;
    return test::waitFor([start] { return buffers_mixed >= start + 2; });
}

// The README's paragraph on media files, its lines joined by single spaces.
std::string mediaParagraph() {
    std::ifstream in("README.md");
    const std::string readme((std::istreambuf_iterator<char>(in)), {});
    const std::string::size_type begin = readme.find("- Media files.");
    if (begin == std::string::npos)
        return "";
    std::istringstream words(readme.substr(begin, readme.find("\n- ", begin) - begin));
    std::string paragraph;
    for (std::string word; words >> word;)
        paragraph += (paragraph.empty() ? "" : " ") + word;
    return paragraph;
}

class Corpus : public testing::Test {
protected:
    static void SetUpTestSuite() {
        test::openMedia();
        Mix_SetPostMix(countMix, nullptr);
        ASSERT_EQ(test::messageOf([] { config::load(); }), test::NO_EXCEPTION);
        ASSERT_EQ(test::messageOf([] { media::load(); }), test::NO_EXCEPTION);
    }
    void TearDown() override {
        audio::SoundPlayer::halt();
        audio::MusicPlayer::halt();
    }

    // The message of the load against the file's row: none for a file accepted, else the loader's
    // prefix and the row's reason.
    template <typename Load, typename Refusal>
    static bool loadsAsExpected(const CorpusFile& file, Load load, Refusal refusal) {
        const std::string message = test::messageOf(load);
        const std::string expected = file.expectation.refused == nullptr
                                         ? test::NO_EXCEPTION
                                         : refusal(reasonFor(*file.expectation.refused, file.path));
        EXPECT_EQ(message, expected) << file.path;
        return file.expectation.refused == nullptr && message == test::NO_EXCEPTION;
    }
};

} // namespace

// The README quotes every reason a row states, in words that its message holds.
TEST_F(Corpus, EveryRefusalIsOneTheReadmeNames) {
    const std::string paragraph = mediaParagraph();
    ASSERT_FALSE(paragraph.empty());
    for (const Expectation& expectation : EXPECTATIONS) {
        if (expectation.refused == nullptr)
            continue;
        const Reason& reason = *expectation.refused;
        EXPECT_NE(paragraph.find(reason.readme), std::string::npos) << reason.readme;
        EXPECT_NE(std::string(reason.message).find(reason.readme), std::string::npos)
            << "'" << reason.message << "' does not say '" << reason.readme << "'";
    }
}

// As the game's effects: loaded, then played on a free channel while the mixer mixes.
TEST_F(Corpus, SoundsLoadAndPlayAsEffects) {
    for (const CorpusFile& file : filesOf("sound")) {
        audio::Sound sound;
        const bool accepted = loadsAsExpected(
            file, [&] { sound.load(Path(file.path.string())); },
            [&](const std::string& reason) {
                return "Couldn't load " + printed(file.path) + ": '" + reason + "'";
            });
        if (!accepted)
            continue;
        EXPECT_EQ(test::messageOf([&] { sound.play(); }), test::NO_EXCEPTION) << file.path;
        EXPECT_TRUE(mixAMoment()) << file.path;
        audio::SoundPlayer::halt();
    }
}

// As the game's music: loaded, then started as the game starts a track while the mixer decodes it.
TEST_F(Corpus, TracksLoadAndPlayAsMusic) {
    for (const CorpusFile& file : filesOf("music")) {
        audio::Track track;
        const bool accepted = loadsAsExpected(
            file, [&] { track.load(Path(file.path.string())); },
            [&](const std::string& reason) {
                return "Couldn't open track '" + printed(file.path) + "': " + reason;
            });
        if (!accepted)
            continue;
        EXPECT_EQ(test::messageOf([&] { audio::MusicPlayer::play(&track, 0); }), test::NO_EXCEPTION)
            << file.path;
        EXPECT_TRUE(mixAMoment()) << file.path;
        audio::MusicPlayer::halt();
    }
}

// As the game's fonts: opened at each of the game's sizes as its fonts are, then held to the check the game
// makes of every text it draws at each size, and each size draws a number as the display draws its counts
// and scores.
TEST_F(Corpus, FontsOpenAtTheGamesSizesAndDrawItsTexts) {
    struct Sized {
        font::TtfFont& font;
        u32 size;
    };
    const Sized fonts[] = {
        {media::font::font, FONT_NORMAL_SIZE},
        {media::font::item_count, ITEM_COUNT_FONT_SIZE},
        {media::font::score, SCORE_FONT_SIZE},
        {media::font::multiplier, MULTIPLIER_FONT_SIZE},
        {media::font::new_highscore, LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE},
    };
    for (const CorpusFile& file : filesOf("font")) {
        const bool accepted = loadsAsExpected(
            file,
            [&] {
                for (const Sized& sized : fonts)
                    sized.font.load(Path(file.path.string()), sized.size);
                font_sizes::check();
            },
            [&](const std::string& reason) {
                return "Couldn't load font " + printed(file.path) + ": '" + reason + "'";
            });
        if (!accepted)
            continue;
        for (const Sized& sized : fonts)
            EXPECT_EQ(test::messageOf([&] {
                          font::TtfLabel(&sized.font, "1234567890", gfx::Color(gfx::WHITE), font::TTF_SOLID)
                              .drawByCorner(geo::Point<int>(0, 0), nullptr);
                      }),
                      test::NO_EXCEPTION)
                << file.path << " at " << sized.size;
    }
    ASSERT_EQ(test::messageOf([] { media::load(); }), test::NO_EXCEPTION);
}

// As the game's images: a splash, drawn with the default colour key and then run-length encoded as the
// menu's images are, and a level's background, which the level keys on a colour of its own and draws.
TEST_F(Corpus, ImagesLoadAsSplashesAndBackgrounds) {
    const test::TempDir dir;
    std::ifstream in("dat/level/easy_1.tmx");
    const std::string shipped_map((std::istreambuf_iterator<char>(in)), {});
    const fs::path tiles = fs::absolute("dat/level/tiles_easy.png");
    for (const CorpusFile& file : filesOf("image")) {
        gfx::Bmp splash;
        const bool accepted = loadsAsExpected(
            file, [&] { splash.load(Path(file.path.string())); },
            [&](const std::string& reason) { return "Couldn't load " + printed(file.path) + ": " + reason; });
        if (!accepted)
            continue;
        EXPECT_EQ(test::messageOf([&] {
                      splash.drawByCorner(geo::Point<int>(0, 0), nullptr);
                      splash.setRleAccelerationActive(true);
                      splash.drawByCorner(geo::Point<int>(0, 0), nullptr);
                  }),
                  test::NO_EXCEPTION)
            << file.path;

        std::string map = shipped_map;
        map.replace(map.find("background_easy.png"), std::string("background_easy.png").size(),
                    file.path.string());
        map.replace(map.find("tiles_easy.png"), std::string("tiles_easy.png").size(), tiles.string());
        const std::string map_file = dir.write("level.tmx", map);
        Level level;
        EXPECT_EQ(test::messageOf([&] {
                      level.load(Path(map_file), LEVEL_EASY, 1);
                      level.draw();
                  }),
                  test::NO_EXCEPTION)
            << file.path;
    }
}
