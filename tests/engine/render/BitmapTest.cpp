/*
 * Checks the pixel order of Bitmap in memory and in the PNG it saves, and the errors for bad
 * coordinates, sizes and paths. Saved images are read back through PngFile, which counts rows from
 * the top.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "PngFile.h"
#include "engine/render/Bitmap.h"

namespace engine {
namespace {

// The process id keeps test runs going on at the same time from overwriting each other's files.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("snipfall-bitmap-" + std::to_string(::getpid()) + "-" + name);
}

TEST(BitmapTest, PixelsAreAddressedFromTheBottomLeft) {
    Bitmap image(3, 2);
    EXPECT_EQ(image.At(2, 1), (Rgba8{0, 0, 0, 255})) << "a new image is opaque black";
    image.Set(0, 0, {255, 0, 0, 255});
    EXPECT_EQ(image.Bytes()[0], 255) << "the bottom row comes first in memory";
    // Valid x runs from 0 to 2 in an image 3 wide.
    EXPECT_THROW(image.At(3, 0), std::out_of_range);
    EXPECT_THROW(image.Set(0, -1, {}), std::out_of_range);
    EXPECT_THROW(Bitmap(-1, 2), std::invalid_argument);
}

TEST(BitmapTest, SavesAPngWithTheTopRowFirst) {
    Bitmap image(4, 3);
    image.Set(1, 0, {255, 0, 0, 255});  // bottom row
    image.Set(2, 2, {0, 0, 255, 128});  // top row
    const auto file = TempFile("rows.png");
    image.SavePng(file);
    const auto png = PngFile::Read(file);
    // Removed before the ASSERTs, which leave the test on failure and would skip a later clean-up.
    std::filesystem::remove(file);
    ASSERT_EQ(png.width, 4);
    ASSERT_EQ(png.height, 3);
    const std::uint8_t* top = png.PixelFromTop(2, 0);
    EXPECT_EQ(top[2], 255);
    EXPECT_EQ(top[3], 128);
    // Bottom row y = 0 of 3 rows is row 2 from the top.
    EXPECT_EQ(png.PixelFromTop(1, 2)[0], 255);
    EXPECT_EQ(png.PixelFromTop(1, 0)[0], 0);
}

TEST(BitmapTest, WriteFailuresNameTheFileAndTheReason) {
    const auto file = TempFile("no-such-folder") / "shot.png";
    try {
        Bitmap(2, 2).SavePng(file);
        FAIL() << "writing into a missing folder must fail";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(file.string()), std::string::npos) << what;
        EXPECT_NE(what.find("folder exists"), std::string::npos) << what;
    }
    // A default Bitmap has no pixels to save.
    EXPECT_THROW(Bitmap().SavePng(TempFile("empty.png")), std::runtime_error);
}

}  // namespace
}  // namespace engine
