#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/ui/FontLibrary.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kBundledFonts = fs::path(SNIPFALL_ASSETS_DIR) / "fonts";

// A copy of the bundled fonts in a folder of its own, removed with the fixture.
class FontFilesTest : public ::testing::Test {
protected:
    FontFilesTest()
        : folder(fs::temp_directory_path() /
                 ("snipfall-fonts-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(folder);
        for (const char* name : {FontLibrary::RegularFile, FontLibrary::BoldFile}) {
            fs::copy_file(kBundledFonts / name, folder / name,
                          fs::copy_options::overwrite_existing);
        }
    }
    ~FontFilesTest() override { fs::remove_all(folder); }

    fs::path folder;
};

// A size first met while the game runs (a label that just appeared) must not go back to the disk:
// once made, the library opens new sizes from what it read, even when the files are gone.
TEST_F(FontFilesTest, NewSizesOpenFromTheFilesReadAtStart) {
    FontLibrary fonts(folder);
    fs::remove_all(folder);
    FontLibrary reference(kBundledFonts);
    for (const EFontStyle style : {EFontStyle::Normal, EFontStyle::Bold}) {
        for (const int size : {13, 40, 57}) {
            const Font& font = fonts.Get(style, size);
            const Font& expected = reference.Get(style, size);
            EXPECT_EQ(font.Height(), expected.Height()) << size;
            EXPECT_EQ(font.LineHeight(), expected.LineHeight()) << size;
            int width = 0;
            int expectedWidth = 0;
            EXPECT_EQ(font.RenderLine("LEVEL COMPLETE +500", width),
                      expected.RenderLine("LEVEL COMPLETE +500", expectedWidth))
                << "style " << static_cast<int>(style) << ", size " << size;
            EXPECT_EQ(width, expectedWidth);
            EXPECT_GT(width, 0);
        }
    }
}

TEST_F(FontFilesTest, AMissingFileIsReportedWhenTheLibraryIsMade) {
    fs::remove(folder / FontLibrary::BoldFile);
    try {
        FontLibrary fonts(folder);
        FAIL() << "a library without its bold font was made";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(FontLibrary::BoldFile), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace engine
