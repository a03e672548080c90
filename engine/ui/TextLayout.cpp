/*
 * Turns a string into positioned lines and then into a coverage bitmap. LayoutText splits the text
 * at line feeds, wraps each paragraph if asked, drops lines that do not fit and places the rest;
 * RasterizeText draws each line at its stored offset. Line positions count down from the block's
 * top while bitmap rows count up from the bottom, and RasterizeText does the flip. Both need the
 * same font, because the block's size comes from that font's metrics.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {

// Keeps empty parts, so "a\n\nb" gives "a", "" and "b" and blank lines survive; an empty text
// gives one empty part. Carriage returns are dropped, so CRLF text splits like LF text.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(current);
            current.clear();
        } else if (c != '\r') {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits decide.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Breaks a word wider than the box between characters (never inside a UTF-8 sequence).
void BreakLongWord(const Font& font, const std::string& word, int boxWidth,
                   std::vector<std::string>& lines, std::string& rest) {
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t end = i + 1;
        while (end < word.size() && IsContinuationByte(word[end])) {
            ++end;
        }
        const std::string next = piece + word.substr(i, end - i);
        // A character that starts a piece is accepted even if it alone is wider than the box, so
        // no empty line is pushed and each pass makes progress.
        if (!piece.empty() && font.MeasureWidth(next) > boxWidth) {
            lines.push_back(piece);
            piece = word.substr(i, end - i);
        } else {
            piece = next;
        }
        i = end;
    }
    // The last piece is handed back instead of pushed, so the words that follow can still join its
    // line.
    rest = piece;
}

void WrapParagraph(const Font& font, const std::string& paragraph, int boxWidth,
                   std::vector<std::string>& lines) {
    std::string current;
    for (const std::string& word : Split(paragraph, ' ')) {
        // Runs of spaces give empty words; skipping them collapses repeated, leading and trailing
        // spaces when wrapping.
        if (word.empty()) {
            continue;
        }
        const std::string candidate = current.empty() ? word : current + " " + word;
        if (font.MeasureWidth(candidate) <= boxWidth) {
            current = candidate;
            continue;
        }
        if (!current.empty()) {
            lines.push_back(current);
            current.clear();
        }
        if (font.MeasureWidth(word) <= boxWidth) {
            current = word;
        } else {
            BreakLongWord(font, word, boxWidth, lines, current);
        }
    }
    // Pushed even when empty, so a blank paragraph keeps its line.
    lines.push_back(current);
}

}  // namespace

float HorizontalFraction(ETextAnchor alignment) {
    // The enum runs row by row in threes, so the remainder is the column: MiddleRight is 5, 5 % 3
    // = 2, giving 1.0. Reordering ETextAnchor would break this and VerticalFraction.
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}

float VerticalFraction(ETextAnchor alignment) {
    // The quotient is the row from the top, turned round so that 1 is the top: LowerLeft is 6, 6 /
    // 3 = 2, giving 0.
    return 1.0f - static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

TextBlockLayout LayoutText(const Font& font, const std::string& text, EHorizontalWrapMode wrap,
                           EVerticalWrapMode vertical, ETextAnchor alignment, float lineSpacing,
                           int boxWidth, int boxHeight) {
    TextBlockLayout block;
    if (text.empty()) {
        return block;
    }
    std::vector<std::string> lines;
    for (const std::string& paragraph : Split(text, '\n')) {
        if (wrap == EHorizontalWrapMode::Wrap) {
            WrapParagraph(font, paragraph, std::max(boxWidth, 1), lines);
        } else {
            lines.push_back(paragraph);
        }
    }
    // At least 1, because the truncation below divides by it.
    const int lineHeight =
        std::max(1, static_cast<int>(std::lround(font.LineHeight() * lineSpacing)));
    if (vertical == EVerticalWrapMode::Truncate) {
        // The first line needs the font's full height and each further one only a line height:
        // with a font height of 20, a line height of 24 and a box of 70, 1 + 50 / 24 = 3 lines
        // fit, taking 68 pixels.
        const int fitting =
            boxHeight >= font.Height() ? 1 + (boxHeight - font.Height()) / lineHeight : 0;
        if (static_cast<int>(lines.size()) > fitting) {
            lines.resize(static_cast<std::size_t>(std::max(fitting, 0)));
        }
    }
    if (lines.empty()) {
        return block;
    }
    for (const std::string& line : lines) {
        TextLineLayout layout;
        layout.Content = line;
        layout.Width = font.MeasureWidth(line);
        block.Width = std::max(block.Width, layout.Width);
        block.Lines.push_back(std::move(layout));
    }
    const float h = HorizontalFraction(alignment);
    for (std::size_t i = 0; i < block.Lines.size(); ++i) {
        TextLineLayout& line = block.Lines[i];
        line.X = static_cast<int>(std::lround(static_cast<float>(block.Width - line.Width) * h));
        line.Y = static_cast<int>(i) * lineHeight;
    }
    // The last line counts with the font's height, not the line height, which matches the fitting
    // test above.
    block.Height = (static_cast<int>(block.Lines.size()) - 1) * lineHeight + font.Height();
    return block;
}

CoverageBitmap RasterizeText(const Font& font, const TextBlockLayout& block) {
    CoverageBitmap bitmap;
    bitmap.Width = block.Width;
    bitmap.Height = block.Height;
    bitmap.Pixels.assign(
        static_cast<std::size_t>(block.Width) * static_cast<std::size_t>(block.Height), 0);
    const int lineRows = font.Height();
    for (const TextLineLayout& line : block.Lines) {
        int width = 0;
        const std::vector<std::uint8_t> coverage = font.RenderLine(line.Content, width);
        for (int r = 0; r < lineRows; ++r) {
            const int y = block.Height - 1 - (line.Y + r);  // bitmap rows run bottom first
            if (y < 0 || y >= block.Height) {
                continue;
            }
            for (int x = 0; x < width; ++x) {
                const int bx = line.X + x;
                if (bx < 0 || bx >= block.Width) {
                    continue;
                }
                std::uint8_t& dst = bitmap.Pixels[static_cast<std::size_t>(y) *
                                                      static_cast<std::size_t>(block.Width) +
                                                  static_cast<std::size_t>(bx)];
                // Taking the larger coverage keeps both glyphs where tight line spacing makes
                // lines overlap; plain assignment would let a later line's blank pixels erase the
                // earlier one.
                dst = std::max(
                    dst, coverage[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(x)]);
            }
        }
    }
    return bitmap;
}

}  // namespace engine
