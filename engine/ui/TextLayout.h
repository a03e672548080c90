#pragma once
// Breaking a label's text into lines for its box and rendering them into one coverage bitmap:
// words wrap at spaces (a word wider than the box breaks between characters), line feeds always
// start a line, lines align left, centre or right within the block, and with vertical
// truncation lines that do not fit the box's height are dropped.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {

class Font;

struct TextLineLayout {
    std::string Content;
    /// Left edge within the block and top edge from the block's top, in pixels.
    int X = 0;
    int Y = 0;
    int Width = 0;
};

struct TextBlockLayout {
    std::vector<TextLineLayout> Lines;
    int Width = 0;
    int Height = 0;
};

/// 8-bit coverage, rows bottom first (like Bitmap), Width x Height.
struct CoverageBitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
    std::uint8_t At(int x, int y) const {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)];
    }
};

/// Where along the box the alignment puts things: 0 left/bottom, 0.5 centre, 1 right/top.
float HorizontalFraction(ETextAnchor alignment);
float VerticalFraction(ETextAnchor alignment);

/// Lines of text for a box boxWidth x boxHeight pixels.
TextBlockLayout LayoutText(const Font& font, const std::string& text, EHorizontalWrapMode wrap,
                           EVerticalWrapMode vertical, ETextAnchor alignment, float lineSpacing,
                           int boxWidth, int boxHeight);
/// The block's lines rendered into one bitmap of the block's size.
CoverageBitmap RasterizeText(const Font& font, const TextBlockLayout& block);

}  // namespace engine
