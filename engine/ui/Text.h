#pragma once
// A text label drawn with the bundled font (DejaVu Sans, regular or bold): a size in canvas
// units, a colour, an alignment inside its rectangle and word wrapping. Glyphs are rendered at
// the size they finally cover on the screen, so text is crisp at every scale.

#include <string>
#include <string_view>

#include "engine/render/NamedEnumField.h"
#include "engine/ui/DerivedComponent.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class EFontStyle { Normal = 0, Bold = 1 };

/// Where the text block sits in its rectangle (and how its lines align).
enum class ETextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

enum class EHorizontalWrapMode {
    /// Lines break between words to fit the rectangle's width.
    Wrap = 0,
    /// Lines break only at line feeds and may run past the rectangle.
    Overflow = 1,
};

enum class EVerticalWrapMode {
    /// Lines that do not fit the rectangle's height are dropped.
    Truncate = 0,
    /// Every line is drawn, past the rectangle if need be.
    Overflow = 1,
};

template <>
struct EnumNames<EFontStyle> {
    static constexpr std::array<std::pair<std::string_view, EFontStyle>, 2> Items{{
        {"Normal", EFontStyle::Normal},
        {"Bold", EFontStyle::Bold},
    }};
};
template <>
struct FieldTraits<EFontStyle> : NamedEnumTraits<EFontStyle> {};
template <>
struct EnumNames<ETextAnchor> {
    static constexpr std::array<std::pair<std::string_view, ETextAnchor>, 9> Items{{
        {"UpperLeft", ETextAnchor::UpperLeft},
        {"UpperCenter", ETextAnchor::UpperCenter},
        {"UpperRight", ETextAnchor::UpperRight},
        {"MiddleLeft", ETextAnchor::MiddleLeft},
        {"MiddleCenter", ETextAnchor::MiddleCenter},
        {"MiddleRight", ETextAnchor::MiddleRight},
        {"LowerLeft", ETextAnchor::LowerLeft},
        {"LowerCenter", ETextAnchor::LowerCenter},
        {"LowerRight", ETextAnchor::LowerRight},
    }};
};
template <>
struct FieldTraits<ETextAnchor> : NamedEnumTraits<ETextAnchor> {};
template <>
struct EnumNames<EHorizontalWrapMode> {
    static constexpr std::array<std::pair<std::string_view, EHorizontalWrapMode>, 2> Items{{
        {"Wrap", EHorizontalWrapMode::Wrap},
        {"Overflow", EHorizontalWrapMode::Overflow},
    }};
};
template <>
struct FieldTraits<EHorizontalWrapMode> : NamedEnumTraits<EHorizontalWrapMode> {};
template <>
struct EnumNames<EVerticalWrapMode> {
    static constexpr std::array<std::pair<std::string_view, EVerticalWrapMode>, 2> Items{{
        {"Truncate", EVerticalWrapMode::Truncate},
        {"Overflow", EVerticalWrapMode::Overflow},
    }};
};
template <>
struct FieldTraits<EVerticalWrapMode> : NamedEnumTraits<EVerticalWrapMode> {};

class Text : public DerivedComponent<Text, Graphic> {
public:
    static constexpr std::string_view TypeName = "Text";
    /// In files: text, fontSize, fontStyle, color, alignment, horizontalOverflow,
    /// verticalOverflow, lineSpacing, raycastTarget.
    static void Describe(TypeBuilder<Text>& t) { DescribeText(t); }
    template <typename D>
    static void DescribeText(TypeBuilder<D>& t) {
        DescribeGraphic(t);
        t.Field("text", &Text::_text);
        t.Field("fontSize", &Text::_fontSize);
        t.Field("fontStyle", &Text::_fontStyle);
        t.Field("alignment", &Text::_alignment);
        t.Field("horizontalOverflow", &Text::_horizontalOverflow);
        t.Field("verticalOverflow", &Text::_verticalOverflow);
        t.Field("lineSpacing", &Text::_lineSpacing);
    }

    Text() = default;
    explicit Text(std::string text, float fontSize = 40.0f, Color color = Color::Black());

    /// UTF-8; a line feed starts a new line.
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    /// Height of the font's em square in canvas units (> 0).
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    EFontStyle FontStyle() const { return _fontStyle; }
    void SetFontStyle(EFontStyle style) { _fontStyle = style; }
    ETextAnchor Alignment() const { return _alignment; }
    void SetAlignment(ETextAnchor alignment) { _alignment = alignment; }
    EHorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(EHorizontalWrapMode mode) { _horizontalOverflow = mode; }
    EVerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(EVerticalWrapMode mode) { _verticalOverflow = mode; }
    /// Line height as a multiple of the font's own line height (> 0).
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);

private:
    std::string _text;
    float _fontSize = 40.0f;
    EFontStyle _fontStyle = EFontStyle::Normal;
    ETextAnchor _alignment = ETextAnchor::UpperLeft;
    EHorizontalWrapMode _horizontalOverflow = EHorizontalWrapMode::Wrap;
    EVerticalWrapMode _verticalOverflow = EVerticalWrapMode::Truncate;
    float _lineSpacing = 1.0f;
};

}  // namespace engine
