#include "framework/gfx/image_check.h"

#include "tests/support/Audio.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::string big(u32 value) {
    std::string bytes;
    for (int i = 3; i >= 0; --i)
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    return bytes;
}

std::string chunk(const std::string& type, const std::string& data) {
    return big(static_cast<u32>(data.size())) + type + data + big(0);
}

// A PNG's signature, a header chunk stating the size and the chunks given; no decoder sees it.
std::string png(u32 width, u32 height, const std::string& chunks) {
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", big(width) + big(height) + std::string(5, '\0')) + chunks;
}

// A BMP with a 40-byte header, its pixels right after the header and any palette.
std::string bmp(s32 width, s32 height, u32 bits, u32 compression, const std::string& pixels) {
    const u32 palette = bits <= 8 ? (1u << bits) * 4 : 0;
    return "BM" + test::littleEndian(0, 4) + test::littleEndian(0, 4) + test::littleEndian(54 + palette, 4) +
           test::littleEndian(40, 4) + test::littleEndian(static_cast<u32>(width), 4) +
           test::littleEndian(static_cast<u32>(height), 4) + test::littleEndian(1, 2) +
           test::littleEndian(bits, 2) + test::littleEndian(compression, 4) + std::string(20, '\0') +
           std::string(palette, '\0') + pixels;
}

bool whole(const std::string& bytes) {
    const std::optional<gfx::ImageHead> head = gfx::readImageHead(bytes);
    return head && gfx::imageIsWhole(bytes, *head);
}

} // namespace

TEST(ImageCheck, TheHeadTellsTheFormatAndTheSizeItStates) {
    struct Case {
        std::string bytes;
        gfx::ImageType type;
        s64 width;
        s64 height;
    };
    const Case cases[] = {
        {png(3, 2, ""), gfx::ImageType::PNG, 3, 2},
        {png(0xFFFFFFFF, 1, ""), gfx::ImageType::PNG, 0xFFFFFFFF, 1},
        {bmp(5, -7, 24, 0, ""), gfx::ImageType::BMP, 5, -7},
        {bmp(1, INT32_MIN, 32, 3, ""), gfx::ImageType::BMP, 1, INT32_MIN},
        // A core header stores the sides in 16 bits.
        {"BM" + test::littleEndian(0, 4) + test::littleEndian(0, 4) + test::littleEndian(26, 4) +
             test::littleEndian(12, 4) + test::littleEndian(65535, 2) + test::littleEndian(9, 2) +
             test::littleEndian(1, 2) + test::littleEndian(24, 2),
         gfx::ImageType::BMP, 65535, 9},
    };
    for (const Case& c : cases) {
        const std::optional<gfx::ImageHead> head = gfx::readImageHead(c.bytes);
        ASSERT_TRUE(head) << c.width;
        EXPECT_EQ(head->type, c.type);
        EXPECT_EQ(head->size.width, c.width);
        EXPECT_EQ(head->size.height, c.height);
    }
}

TEST(ImageCheck, ContentOtherThanPngOrAReadableBmpLayoutHasNoHead) {
    const std::string cases[] = {
        "",
        "BM",
        std::string("\xFF\xD8\xFF\xC0", 4) + std::string(30, '\0'),
        "GIF89a" + std::string(30, '\0'),
        // The signature without its header chunk first.
        std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IDAT", std::string(13, '\0')),
        png(3, 2, "").substr(0, 23),
        bmp(2, 2, 0, 0, ""),
        bmp(2, 2, 7, 0, ""),
        bmp(2, 2, 24, 1, ""),
        bmp(2, 2, 8, 3, ""),
        bmp(2, 2, 24, 4, ""),
        bmp(2, 2, 8, 0, "").replace(46, 4, test::littleEndian(257, 4)),
        bmp(2, 2, 24, 0, "").substr(0, 33),
    };
    for (const std::string& bytes : cases)
        EXPECT_FALSE(gfx::readImageHead(bytes)) << bytes.size();
}

TEST(ImageCheck, AnImageIsWholeOnlyWithAllThatItsDecoderReads) {
    const std::string idat = chunk("IDAT", std::string(10, 'x'));
    const std::string end = chunk("IEND", "");
    // Two rows of 3 pixels at 24 bits, each padded to 12 bytes.
    const std::string rows(24, '\0');
    // Runs of 8 bits: a run, an end of row, pixels as they are (3, padded to 4), the end of the bitmap.
    const std::string runs = std::string("\x02\x05\0\0\0\x03\x01\x02\x03\0\0\x01", 12);
    struct Case {
        const char* name;
        std::string bytes;
        bool whole;
    };
    const Case cases[] = {
        {"png", png(1, 1, idat + end), true},
        {"png without end", png(1, 1, idat), false},
        {"png end cut", png(1, 1, idat + end).substr(0, png(1, 1, idat + end).size() - 1), false},
        {"png chunk past the file", png(1, 1, big(0x7FFFFFFF) + "IDAT" + end), false},
        {"png chunk length wrapping", png(1, 1, big(0xFFFFFFF0) + "IDAT" + end), false},
        {"bmp rows", bmp(3, 2, 24, 0, rows), true},
        {"bmp top-down rows", bmp(3, -2, 24, 0, rows), true},
        {"bmp last padding cut", bmp(3, 2, 24, 0, rows.substr(0, 23)), false},
        {"bmp headers only", bmp(3, 2, 24, 0, ""), false},
        {"bmp pixels far", bmp(3, 2, 24, 0, rows).replace(10, 4, test::littleEndian(4096, 4)), false},
        {"bmp header longer than the file", bmp(3, 2, 24, 0, rows).replace(14, 4, test::littleEndian(217, 4)),
         false},
        {"bmp palette cut", bmp(2, 2, 8, 0, "").substr(0, 54 + 1000), false},
        {"runs", bmp(300, 2, 8, 1, runs), true},
        {"runs without end", bmp(300, 2, 8, 1, runs.substr(0, 10)), false},
        {"runs ending rows only", bmp(300, 2, 8, 1, runs.substr(0, 10) + std::string("\0\0", 2)), false},
        {"runs moving past the end", bmp(300, 2, 8, 1, std::string("\0\x02", 2)), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(whole(c.bytes), c.whole) << c.name;
}

TEST(ImageCheck, TheSizeRefusalNamesTheBoundItPasses) {
    struct Case {
        gfx::ImageSize size;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {{8192, 2048}, std::nullopt},
        {{1, -8192}, std::nullopt},
        {{8193, 1}, "its size '8193x1' is above '8192x8192'"},
        {{10, -9000}, "its size '10x-9000' is above '8192x8192'"},
        {{1, INT32_MIN}, "its size '1x-2147483648' is above '8192x8192'"},
        {{4097, 4096}, "its size '4097x4096' is above '16777216' pixels"},
        {{2049, -8192}, "its size '2049x-8192' is above '16777216' pixels"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gfx::imageSizeRefusal(c.size), c.refusal) << c.size.width << "x" << c.size.height;
}
