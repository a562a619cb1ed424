/*
 * Tests a check that reads a PNG or BMP head from raw bytes and decides, without decoding, whether
 * the bytes hold all that the decoder would read. It also tests whether the size or layout must be
 * refused. readImageHead yields the format and the stated size, or nothing; imageIsWhole takes the
 * bytes together with that head. imageSizeRefusal and imageLayoutRefusal return a message or
 * nothing. The files are built byte by byte by test helpers, so each case changes one field.
 */
#include "framework/gfx/image_check.h"

#include "tests/support/Audio.h"
#include "tests/support/ImageBytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

namespace {

std::string chunk(const std::string& type, const std::string& data) {
    return test::pngChunk(type, data);
}

// A PNG's signature, a header chunk stating the size and the chunks given; no decoder sees it.
std::string png(u32 width, u32 height, const std::string& chunks) {
    // Depth 8 and colour type 2, the RGB layout of the PNG standard.
    return test::pngFile(test::PngLayout{width, height, 8, 2, false}, chunks);
}

// A BMP with a 40-byte header, its pixels right after the header and a palette of 2^bits colours.
std::string bmp(s32 width, s32 height, u32 bits, u32 compression, const std::string& pixels) {
    // Four bytes per colour for up to 8 bits, so 8 bits give 256 x 4 = 1024 bytes and deeper
    // pixels get no palette.
    const std::string palette(bits <= 8 ? (1u << bits) * 4 : 0, '\0');
    // The 0 before the palette is stored as the count of colours used, which leaves the palette at
    // its full 2^bits entries.
    return test::bmpFile(40, width, height, bits, compression, 0, palette, pixels);
}

std::string zeros(std::size_t count) {
    return std::string(count, '\0');
}

// True only when a head can be read and the bytes hold all that the head says the decoder reads.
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
    // Sides are kept as stated: the PNG width 0xFFFFFFFF stays unsigned and BMP heights keep their
    // sign, INT32_MIN included. The shortest heads end at byte 24 for a PNG (signature, chunk
    // length, type, width, height). For a BMP they end at byte 34, after the file header, header
    // size, width, height, planes, bits and compression. The core case is 26 bytes, and its 65535
    // is read as an unsigned 16-bit side.
    const Case cases[] = {
        {png(3, 2, ""), gfx::ImageType::PNG, 3, 2},
        {png(0xFFFFFFFF, 1, ""), gfx::ImageType::PNG, 0xFFFFFFFF, 1},
        {bmp(5, -7, 24, 0, ""), gfx::ImageType::BMP, 5, -7},
        {bmp(1, INT32_MIN, 32, 3, ""), gfx::ImageType::BMP, 1, INT32_MIN},
        // As far as the sides: the shortest heads read.
        {png(3, 2, "").substr(0, 24), gfx::ImageType::PNG, 3, 2},
        {bmp(5, -7, 24, 0, "").substr(0, 34), gfx::ImageType::BMP, 5, -7},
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
    // Each case fails at its own step: too short, content that starts as neither format, a PNG
    // whose first chunk is not its header or that stops a byte before the height ends, a BMP of 0
    // or 7 bits, a compression its depth does not take, an 8-bit palette count of 257 at byte 46,
    // or a BMP cut a byte before its compression field ends.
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
    // A PNG is whole once its end chunk is complete, and bytes after it are ignored; a chunk
    // length that reaches past the file, or that is large enough to wrap a 32-bit offset, is
    // refused.
    const Case cases[] = {
        {"png", png(1, 1, idat + end), true},
        {"png without end", png(1, 1, idat), false},
        {"png end cut", png(1, 1, idat + end).substr(0, png(1, 1, idat + end).size() - 1), false},
        {"png chunk past the file", png(1, 1, test::bigEndian(0x7FFFFFFF) + "IDAT" + end), false},
        {"png chunk length wrapping", png(1, 1, test::bigEndian(0xFFFFFFF0) + "IDAT" + end), false},
        {"png with bytes after its end", png(1, 1, idat + end) + "trailing", true},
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
    // For the BMP cases, rows of 3 pixels at 3 bytes are 9 bytes padded to 12, so two rows take 24
    // and 23 fall short. A pixel offset of 4096, a header size of 217 or a palette cut at 1000 of
    // its 1024 bytes is refused. Run-length pixels count only with their end-of-bitmap code.
    for (const Case& c : cases)
        EXPECT_EQ(whole(c.bytes), c.whole) << c.name;
}

TEST(ImageCheck, TheSizeRefusalNamesTheBoundItPasses) {
    struct Case {
        gfx::ImageSize size;
        std::optional<std::string> refusal;
    };
    // Each side may be at most 8192, measured by magnitude so negative heights count, and the
    // total at most 16777216 pixels. 8192 x 2048 is exactly 16777216 and passes, while 4097 x 4096
    // = 16781312 and 2049 x 8192 = 16785408 are refused by the count. When both bounds fail, as
    // with INT32_MIN, the side bound is named.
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

// Each layout as its writers make it, ending with its last byte: whole, and no longer whole a byte short,
// so that a check reading one entry, mask or row more than the decoder refuses it.
TEST(ImageCheck, EveryLayoutIsWholeToItsLastByteAndNoFurther) {
    // Three 4-byte channel masks, the 12 bytes that follow a 40-byte header when compression is 3.
    const std::string masks =
        test::littleEndian(0xF800, 4) + test::littleEndian(0x07E0, 4) + test::littleEndian(0x001F, 4);
    // Runs of 8 bits: a run, pixels as they are (3, padded to 4), a move, an end of row, a run, the end.
    const std::string runs8("\x02\x05\0\x03\x01\x02\x03\0\0\x02\x01\0\0\0\x01\x07\0\x01", 18);
    // Runs of 4 bits: a run, 5 pixels as they are (3 bytes, padded to 4), an end of row, 3 pixels as they
    // are (2 bytes), the end.
    const std::string runs4("\x04\x12\0\x05\x12\x34\x50\0\0\0\0\x03\x12\x30\0\x01", 16);
    const std::string ancillary = chunk("pHYs", zeros(9)) + chunk("tEXt", std::string("Title\0plain", 11)) +
                                  chunk("zTXt", std::string("Comment\0\0", 9) + test::zlibStored("text")) +
                                  chunk("iTXt", std::string("Author\0\0\0en\0Author\0text", 23)) +
                                  chunk("gAMA", test::bigEndian(45455)) + chunk("cHRM", zeros(32)) +
                                  chunk("sRGB", zeros(1)) +
                                  chunk("iCCP", std::string("icc\0\0", 5) + test::zlibStored(zeros(128))) +
                                  chunk("tIME", zeros(7)) + chunk("bKGD", zeros(6));
    // Four bytes once inflated: a filter byte and 3 bytes of RGB for the one pixel.
    const std::string idat = chunk("IDAT", test::zlibStored(zeros(4)));
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Rows round up to 4 bytes: 9 pixels at 4 bits are 5 bytes padded to 8, 33 at 1 bit likewise,
    // 3 at 16 bits are 6 padded to 8. A colour count of 0 means all 2^bits entries (256 x 3 for
    // the core 8-bit case); a 24-bit count of 300 needs no palette bytes. With byte 10 set to 0
    // the pixels follow the 8-byte palette; a 124-byte header holds its masks itself.
    const Case cases[] = {
        // The palettes of 2^bits colours that their writers name in full.
        {"8 bits naming all 256 colours", test::bmpFile(40, 2, 2, 8, 0, 256, zeros(1024), zeros(8))},
        {"4 bits naming all 16 colours", test::bmpFile(40, 9, 1, 4, 0, 16, zeros(64), zeros(8))},
        {"1 bit naming both colours", test::bmpFile(40, 33, 1, 1, 0, 2, zeros(8), zeros(8))},
        {"8 bits naming 2 colours", test::bmpFile(40, 2, 2, 8, 0, 2, zeros(8), zeros(8))},
        {"24 bits naming colours it need not hold", test::bmpFile(40, 1, 1, 24, 0, 300, "", zeros(4))},
        // A core header's palette entries are 3 bytes.
        {"core header of 8 bits", test::bmpFile(12, 2, 2, 8, 0, 0, zeros(256 * 3), zeros(8))},
        {"core header of 4 bits", test::bmpFile(12, 1, 1, 4, 0, 0, zeros(16 * 3), zeros(4))},
        {"core header of 24 bits", test::bmpFile(12, 3, 1, 24, 0, 0, "", zeros(12))},
        {"16 bits with masks after the header", test::bmpFile(40, 1, 1, 16, 3, 0, masks, zeros(4))},
        {"16 bits without masks", test::bmpFile(40, 3, 1, 16, 0, 0, "", zeros(8))},
        {"32 bits with masks in a 124-byte header", test::bmpFile(124, 1, 1, 32, 3, 0, "", zeros(4))},
        {"32 bits top-down", test::bmpFile(40, 1, -2, 32, 0, 0, "", zeros(8))},
        {"8 bits top-down", test::bmpFile(40, 3, -2, 8, 0, 0, zeros(1024), zeros(8))},
        {"no offset: pixels after the palette",
         test::bmpFile(40, 2, 2, 8, 0, 2, zeros(8), zeros(8)).replace(10, 4, test::littleEndian(0, 4))},
        {"runs of 8 bits", test::bmpFile(40, 9, 2, 8, 1, 256, zeros(1024), runs8)},
        {"runs of 8 bits after a 124-byte header", test::bmpFile(124, 9, 2, 8, 1, 256, zeros(1024), runs8)},
        {"runs of 4 bits", test::bmpFile(40, 9, 2, 4, 2, 16, zeros(64), runs4)},
        {"png with the chunks writers add",
         png(1, 1, ancillary + idat + chunk("IDAT", "") + chunk("IEND", ""))},
        {"png palette with transparency",
         test::pngFile(test::PngLayout{1, 1, 8, 3, false},
                       chunk("PLTE", zeros(6)) + chunk("tRNS", zeros(1)) + idat + chunk("IEND", ""))},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(whole(c.bytes)) << c.name;
        EXPECT_FALSE(whole(c.bytes.substr(0, c.bytes.size() - 1))) << c.name;
    }
}

TEST(ImageCheck, APaletteMayNameEveryColourOfItsBitsButNoMore) {
    for (const u32 bits : {1u, 4u, 8u}) {
        const u32 all = 1u << bits;
        // Bytes 46 to 49 hold the count of colours used: all 2^bits pass, and one more is refused
        // in an otherwise unchanged file.
        const std::string file = test::bmpFile(40, 1, 1, bits, 0, all, zeros(all * 4), zeros(4));
        EXPECT_TRUE(gfx::readImageHead(file)) << bits;
        EXPECT_FALSE(
            gfx::readImageHead(file.substr(0, 46) + test::littleEndian(all + 1, 4) + file.substr(50)))
            << bits;
    }
}

TEST(ImageCheck, LayoutsTheDecoderMisreadsAreNamed) {
    const std::string grey = "it is a grey PNG with a transparent shade, which its decoder does not read";
    const std::string idat = chunk("IDAT", test::zlibStored(zeros(2)));
    // A 1 x 1 PNG of the given depth and colour type, with chunks placed before and after its
    // pixel data.
    const auto pngOf = [&](u32 depth, u32 colourtype, const std::string& before, const std::string& after) {
        return test::pngFile(test::PngLayout{1, 1, depth, colourtype, false},
                             before + idat + after + chunk("IEND", ""));
    };
    // Two bytes, the length of a grey image's transparent shade.
    const std::string shade = chunk("tRNS", zeros(2));
    // After a 40-byte header with no palette the pixels sit at byte 54, while the masks would end
    // at 54 + 12 = 66; keeping only 8 of the 12 mask bytes moves the pixels to 62, still short of
    // 66.
    const std::string masks = zeros(12);
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> refusal;
    };
    // Only colour type 0, grey, with a 2-byte shade before its pixels is refused, at depths 8, 16
    // and 1; types 4, 2 and 3 with their own transparency pass.
    const Case cases[] = {
        {"grey with a transparent shade", pngOf(8, 0, shade, ""), grey},
        {"16-bit grey with a transparent shade", pngOf(16, 0, shade, ""), grey},
        {"1-bit grey with a transparent shade", pngOf(1, 0, shade, ""), grey},
        // libpng drops a transparency chunk after the pixels or of another length.
        {"grey with the shade after its pixels", pngOf(8, 0, "", shade), std::nullopt},
        {"grey with a shade of 1 byte", pngOf(8, 0, chunk("tRNS", zeros(1)), ""), std::nullopt},
        {"grey", pngOf(8, 0, "", ""), std::nullopt},
        {"grey and alpha", pngOf(8, 4, "", ""), std::nullopt},
        {"rgb with a transparent colour", pngOf(8, 2, chunk("tRNS", zeros(6)), ""), std::nullopt},
        {"palette with transparency", pngOf(8, 3, chunk("PLTE", zeros(3)) + chunk("tRNS", zeros(1)), ""),
         std::nullopt},
        // The masks that a 40-byte header's layout places after it, and pixels that start before their end.
        {"pixels inside the masks", test::bmpFile(40, 2, 1, 16, 3, 0, "", zeros(16)),
         "its pixels at byte '54' start inside its channel masks, which end at byte '66'"},
        {"32 bits with pixels inside the masks",
         test::bmpFile(40, 1, 4, 32, 3, 0, masks.substr(0, 8), zeros(16)),
         "its pixels at byte '62' start inside its channel masks, which end at byte '66'"},
        {"pixels after the masks", test::bmpFile(40, 2, 1, 16, 3, 0, masks, zeros(4)), std::nullopt},
        {"masks in the header", test::bmpFile(124, 2, 1, 16, 3, 0, "", zeros(4)), std::nullopt},
        {"16 bits without masks", test::bmpFile(40, 2, 1, 16, 0, 0, "", zeros(4)), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<gfx::ImageHead> head = gfx::readImageHead(c.bytes);
        ASSERT_TRUE(head) << c.name;
        EXPECT_EQ(gfx::imageLayoutRefusal(*head), c.refusal) << c.name;
    }
}
