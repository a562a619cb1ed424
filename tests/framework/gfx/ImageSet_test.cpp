/*
 * Tests an image set that loads bitmap files against a pixel budget. share hands out one decoded
 * bitmap per file, however the path names it, while copy fills a caller's bitmap and charges its
 * pixels again. The fixture writes a 4 x 2 sheet into a temporary directory and gives it a
 * symbolic and a hard link, so five paths reach one file. Decodes are counted through the test
 * support hooks. gfx::heldPixels tracks pixels held across the process, and they drop only when
 * the last shared pointer goes.
 */
#include "framework/gfx/ImageSet.h"

#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"
#include "harness/TempDir.h"
#include "tests/support/ImageDecodes.h"
#include "tests/support/Media.h"
#include "tests/support/Messages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

class ImageSetTest : public testing::Test {
protected:
    void SetUp() override {
        test::openMedia();
        gfx::Bmp painted;
        test::paint(painted, {"RGBW", "YK.B"});
        sheet = test::writeBmp(dir, "sheet.bmp", painted);
        // The link target is relative, so it resolves inside the temporary directory; the hard
        // link below is a second name for the same file rather than a link to a path.
        ASSERT_EQ(symlink("sheet.bmp", dir.file("link.bmp").c_str()), 0);
        ASSERT_EQ(link(sheet.c_str(), dir.file("hard.bmp").c_str()), 0);
    }

    // Every name of the fixture's one file.
    std::vector<std::string> spellings() const {
        // The second and third names reach the file through '.' and through the parent and back in
        // by the directory's own name, so no two names match as strings.
        return {sheet, dir.path() + "/.//sheet.bmp",
                dir.path() + "/../" + std::filesystem::path(dir.path()).filename().string() + "/sheet.bmp",
                dir.file("link.bmp"), dir.file("hard.bmp")};
    }

    test::TempDir dir;
    std::string sheet;
};

// The painted rows are 4 characters wide and 2 long, so the sheet holds 4 x 2 = 8 pixels.
const u64 SHEET_PIXELS = 4 * 2;

} // namespace

// The budget is spent once per file decoded, and its pixels are held until the last user lets go.
TEST_F(ImageSetTest, EveryNameOfOneFileSharesOneDecodedBitmap) {
    // Held pixels are counted across the whole process, so the test compares against the count
    // before it rather than against zero.
    const u64 before = gfx::heldPixels();
    std::shared_ptr<gfx::Bmp> first;
    {
        gfx::ImageSet images;
        test::startCountingImageDecodes();
        first = images.share(spellings().front());
        for (const std::string& path : spellings())
            EXPECT_EQ(images.share(Path(path)), first) << path;
        test::stopCountingImageDecodes();
        // One file was decoded, and decoded once, although share ran six times under five names.
        EXPECT_EQ(test::imageDecodes().size(), 1u);
        EXPECT_EQ(test::imageDecodes().begin()->second, 1);
        EXPECT_EQ(images.getImageCount(), 1u);
        EXPECT_EQ(images.getPixelsLeft(), gfx::LOAD_PIXELS_MAX - SHEET_PIXELS);
        EXPECT_EQ(gfx::heldPixels(), before + SHEET_PIXELS);
    }
    // Destroying the set does not release the pixels while first still holds the bitmap; resetting
    // first below brings the count back to where it began.
    EXPECT_EQ(gfx::heldPixels(), before + SHEET_PIXELS) << "a user outlives the set";
    first.reset();
    EXPECT_EQ(gfx::heldPixels(), before);
}

// A copy holds pixels of its own, so it spends them again; it is copied, not decoded again.
TEST_F(ImageSetTest, CopiesAreDecodedOnceAndSpendTheirPixelsEach) {
    const u64 before = gfx::heldPixels();
    gfx::ImageSet images;
    std::vector<gfx::Bmp> copies(spellings().size());
    test::startCountingImageDecodes();
    for (std::size_t i = 0; i < copies.size(); ++i)
        images.copy(Path(spellings()[i]), copies[i]);
    test::stopCountingImageDecodes();
    EXPECT_EQ(test::imageDecodes().size(), 1u);
    EXPECT_EQ(test::imageDecodes().begin()->second, 1);
    EXPECT_EQ(images.getImageCount(), 1u);
    // Five copies of 8 pixels each, so the budget and the held count both move by 5 x 8 = 40.
    EXPECT_EQ(images.getPixelsLeft(), gfx::LOAD_PIXELS_MAX - copies.size() * SHEET_PIXELS);
    EXPECT_EQ(gfx::heldPixels(), before + copies.size() * SHEET_PIXELS);
    for (const gfx::Bmp& copy : copies)
        EXPECT_EQ(copy.getPixel(3, 1), copies.front().getPixel(3, 1));
}

// Big in pixels, small in bytes: one image of the largest size takes all a set may hold.
TEST_F(ImageSetTest, ImagesTogetherAreBoundedAndARefusalSpendsNothing) {
    const std::string big = test::writeRunLengthBmp(dir, "big.bmp", 4096, 4096, gfx::Color(gfx::BLUE));
    gfx::ImageSet images;
    const std::shared_ptr<gfx::Bmp> shared = images.share(Path(big));
    // One image of 4096 x 4096 = 16777216 pixels leaves nothing, so a set's budget is exactly that
    // many pixels.
    EXPECT_EQ(images.getPixelsLeft(), 0u);
    EXPECT_EQ(images.share(Path(dir.path() + "/.//big.bmp")), shared) << "a shared image fits again";
    const u64 held = gfx::heldPixels();
    EXPECT_EQ(test::messageOf([&] { images.share(Path(sheet)); }),
              "Couldn't load [Path: '" + sheet +
                  "']: its '4x2' pixels are more than the '0' that this load may still hold");
    gfx::Bmp copy;
    // Copying the big file again is refused too, because a copy charges its pixels even though the
    // file is already decoded.
    EXPECT_EQ(test::messageOf([&] { images.copy(Path(big), copy); }),
              "Couldn't load [Path: '" + big +
                  "']: its '4096x4096' pixels are more than the '0' that this load may still hold");
    // Both refusals leave the set's image count, the held count and the target bitmap as they
    // were.
    EXPECT_EQ(images.getImageCount(), 1u);
    EXPECT_EQ(gfx::heldPixels(), held);
    EXPECT_EQ(copy.getWidth(), 0u);
}
