/*
 * Text is broken into lines for a box of given size, and the resulting block of lines is checked
 * before it is turned into a coverage bitmap. Expected sizes are computed from the font's own
 * measurements instead of fixed pixel counts, so the tests hold whatever the glyphs measure. Line
 * positions are relative to the block, which is as wide as its widest line, and not to the box
 * passed in. A last test covers the error raised when the font files are absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest()
        : fonts(std::filesystem::path(SNIPFALL_ASSETS_DIR) / "fonts"),
          font(fonts.Get(EFontStyle::Normal, 32)) {}

    // The default height of 10000 keeps truncation out of the tests that are about width.
    TextBlockLayout Lay(const std::string& text, int width, int height = 10000,
                        EHorizontalWrapMode wrap = EHorizontalWrapMode::Wrap,
                        EVerticalWrapMode vertical = EVerticalWrapMode::Truncate,
                        ETextAnchor alignment = ETextAnchor::UpperLeft) {
        return LayoutText(font, text, wrap, vertical, alignment, 1.0f, width, height);
    }
    // Puts the lines back together to compare them with the input. The separator is left out while
    // the result is still empty, so "a" and "b" give "a b" with no leading space.
    static std::string Joined(const TextBlockLayout& block, const char* separator) {
        std::string out;
        for (const TextLineLayout& line : block.Lines) {
            out += (out.empty() ? "" : separator) + line.Content;
        }
        return out;
    }

    // The font is a reference obtained from the library, so the library has to be declared first.
    FontLibrary fonts;
    const Font& font;
};

TEST_F(TextLayoutTest, WordsWrapToTheBoxWidth) {
    const std::string text = "the rope snaps and the figure falls onto the tower";
    // Two spare pixels let the first three words fit, but not the next word as well.
    const int width = font.MeasureWidth("the rope snaps") + 2;
    const TextBlockLayout block = Lay(text, width);
    ASSERT_GE(block.Lines.size(), 3u);
    EXPECT_EQ(block.Lines[0].Content, "the rope snaps");
    for (const TextLineLayout& line : block.Lines) {
        EXPECT_LE(line.Width, width) << line.Content;
    }
    // Joining with single spaces restores the input because a wrap consumes the space it breaks
    // at.
    EXPECT_EQ(Joined(block, " "), text) << "no word is lost or split";
    // Three lines measure two line advances plus one font height; the last line adds no spacing
    // below it.
    EXPECT_EQ(block.Height,
              (static_cast<int>(block.Lines.size()) - 1) * font.LineHeight() + font.Height());
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxBreaksBetweenCharacters) {
    const std::string word = "Überlängenwort";
    const TextBlockLayout block = Lay(word, font.MeasureWidth("Über"));
    ASSERT_GE(block.Lines.size(), 3u);
    // A break inside a word consumes nothing, so the pieces are joined without a separator.
    EXPECT_EQ(Joined(block, ""), word) << "multi-byte characters stay whole";
}

TEST_F(TextLayoutTest, LineFeedsAlwaysBreakAndOverflowKeepsLinesLong) {
    const TextBlockLayout block =
        Lay("a very long first line\nsecond", 10, 10000, EHorizontalWrapMode::Overflow);
    ASSERT_EQ(block.Lines.size(), 2u);
    EXPECT_EQ(block.Lines[0].Content, "a very long first line");
    EXPECT_GT(block.Width, 10);
}

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFit) {
    // The second line ends one line advance plus one font height down, so this box holds two lines
    // exactly.
    const int twoLines = font.Height() + font.LineHeight();
    EXPECT_EQ(Lay("one\ntwo\nthree", 500, twoLines).Lines.size(), 2u);
    EXPECT_EQ(Lay("one\ntwo\nthree", 500, twoLines, EHorizontalWrapMode::Wrap,
                  EVerticalWrapMode::Overflow)
                  .Lines.size(),
              3u);
    // One pixel short of a single line leaves an empty block, not a clipped line.
    EXPECT_TRUE(Lay("one", 500, font.Height() - 1).Lines.empty());
}

TEST_F(TextLayoutTest, LinesAlignWithinTheBlock) {
    const TextBlockLayout centred = Lay("wide line here\nx", 1000, 10000, EHorizontalWrapMode::Wrap,
                                        EVerticalWrapMode::Truncate, ETextAnchor::MiddleCenter);
    ASSERT_EQ(centred.Lines.size(), 2u);
    // The widest line fills the block and starts at 0. The shorter one gets half of the remaining
    // width, with one pixel of tolerance for integer rounding.
    EXPECT_EQ(centred.Lines[0].X, 0);
    EXPECT_NEAR(centred.Lines[1].X, (centred.Width - centred.Lines[1].Width) / 2, 1);
    const TextBlockLayout right = Lay("wide line here\nx", 1000, 10000, EHorizontalWrapMode::Wrap,
                                      EVerticalWrapMode::Truncate, ETextAnchor::LowerRight);
    EXPECT_EQ(right.Lines[1].X + right.Lines[1].Width, right.Width);
    // Fractions count from the bottom and from the left, so upper is 1 and lower is 0.
    EXPECT_FLOAT_EQ(VerticalFraction(ETextAnchor::LowerRight), 0.0f);
    EXPECT_FLOAT_EQ(VerticalFraction(ETextAnchor::UpperLeft), 1.0f);
    EXPECT_FLOAT_EQ(HorizontalFraction(ETextAnchor::MiddleCenter), 0.5f);
}

TEST_F(TextLayoutTest, TheBitmapHoldsTheInkOfEveryLine) {
    const TextBlockLayout block = Lay("Hi\nthere", 1000);
    const CoverageBitmap bitmap = RasterizeText(font, block);
    ASSERT_EQ(bitmap.Width, block.Width);
    ASSERT_EQ(bitmap.Height, block.Height);
    // Counts well-covered pixels in rows y0 up to but not including y1. Row 0 is the bottom of the
    // bitmap, so the first line of text is in the highest rows.
    auto inkInRows = [&](int y0, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < bitmap.Width; ++x) {
                ink += bitmap.At(x, y) > 128 ? 1 : 0;
            }
        }
        return ink;
    };
    EXPECT_GT(inkInRows(bitmap.Height - font.Height(), bitmap.Height), 20)
        << "the first line is at the top";
    EXPECT_GT(inkInRows(0, font.Height()), 20) << "the second line is at the bottom";
}

TEST_F(TextLayoutTest, BiggerPixelSizesGiveBiggerGlyphs) {
    // Half as much again, not double, leaves room for rounding in the font's metrics. The
    // fixture's font is still in use after these loads, so earlier references have to survive
    // them.
    EXPECT_GT(fonts.Get(EFontStyle::Normal, 64).Height(), font.Height() * 3 / 2);
    EXPECT_GT(fonts.Get(EFontStyle::Bold, 32).MeasureWidth("Play"), font.MeasureWidth("Play"));
}

TEST(FontLibraryTest, AMissingFontSaysHowToGetIt) {
    try {
        // The constructor itself must throw; getting past it reaches the failure below.
        FontLibrary fonts("/nonexistent/fonts");
        FAIL() << "no error for a missing font";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("fonts-dejavu-core"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("/nonexistent/fonts/DejaVuSans.ttf"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace engine
