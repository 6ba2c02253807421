#pragma once
#include <string>
#include <vector>

#include "engine/graphics/TextEngine.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A label. With `supportRichText` its colour, bold, italic and size tags apply; a label that shows
/// text from other players turns it off, and tags then show as typed. Lines wrap at the
/// rectangle's width where the language allows (ICU line breaks); lines that do not fit the height
/// are cut unless `verticalOverflow` is OVERFLOW. Not a raycast target by default. `font` names
/// the look only: every label draws with the engine's font chain (numbers in a bitmap font too).
class Text : public Graphic {
public:
    enum class FontStyle { NORMAL, BOLD, ITALIC, BOLD_AND_ITALIC };
    enum class HorizontalOverflow { WRAP, OVERFLOW };
    enum class VerticalOverflow { TRUNCATE, OVERFLOW };

    std::string text;
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::NORMAL;
    TextAnchor alignment = TextAnchor::UPPER_LEFT;
    bool supportRichText = true;
    float lineSpacing = 1.0f;
    float characterSpacing = 0.0f;   // hundredths of the font size
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::WRAP;
    VerticalOverflow verticalOverflow = VerticalOverflow::TRUNCATE;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Text() { raycastTarget = false; }
    void SetText(std::string value) { text = std::move(value); }

    /// The text as drawn: tags applied (rich text on) or literal (off).
    std::vector<TextSpan> Spans() const;
    /// The characters shown, without applied tags.
    std::string VisibleText() const;
    /// Lines laid out for the rectangle's current width, and the font size used (best fit may
    /// shrink it). Cached until something that changes them changes.
    const TextLayout& GetLayout();
    int EffectiveFontSize();
    float PreferredWidth();
    float PreferredHeight();
    bool GetLayoutSizes(int axis, LayoutSizes& out) override;

private:
    /// What a layout depends on besides the text itself.
    struct LayoutKey {
        int fontSize = -1;
        FontStyle style = FontStyle::NORMAL;
        float lineSpacing = 0.0f;
        float characterSpacing = 0.0f;
        float wrap = 0.0f;
        float fitHeight = 0.0f;
        int minSize = 0;
        int maxSize = 0;
        bool rich = false;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    LayoutKey KeyFor(float wrap, float fitHeight) const;
    TextLayout LayoutAt(int size, float wrapWidth);
    std::string cachedText;
    LayoutKey cachedKey;
    TextLayout cached;
    std::string preferredText;
    LayoutKey preferredKey;
    float preferredWidth = 0.0f;
    int cachedSize = 0;
};
ENGINE_ENUM(Text::FontStyle, NORMAL, BOLD, ITALIC, BOLD_AND_ITALIC)
ENGINE_ENUM(Text::HorizontalOverflow, WRAP, OVERFLOW)
ENGINE_ENUM(Text::VerticalOverflow, TRUNCATE, OVERFLOW)
ENGINE_FIELDS_INHERIT(Text, Graphic, text, font, fontSize, fontStyle, alignment, supportRichText, lineSpacing,
                      characterSpacing, horizontalOverflow, verticalOverflow, resizeTextForBestFit, resizeTextMinSize,
                      resizeTextMaxSize)
ENGINE_METHODS(Text, SetText)

} // namespace engine
