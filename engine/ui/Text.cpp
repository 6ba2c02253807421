/*
 * Lays out a label's text and answers size questions for the layout system, keeping results until
 * their key or the text changes. LayoutAt does the real work for one font size and wrap width.
 * GetLayout calls it for the current rectangle, searching for a font size first when best fit is
 * on, while PreferredWidth keeps a separate result for the unwrapped text.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/graphics/GraphicsAssets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {

std::vector<TextSpan> Text::Spans() const {
    if (supportRichText) return ParseRichText(text);
    TextSpan span;
    span.text = text;
    return {span};
}

std::string Text::VisibleText() const { return supportRichText ? StripRichText(text) : text; }

TextLayout Text::LayoutAt(int size, float wrapWidth) {
    GraphicsAssets* graphics = GraphicsAssets::Current();
    if (!graphics) return {};
    TextSettings settings;
    settings.fontSize = static_cast<float>(size);
    settings.bold = fontStyle == FontStyle::BOLD || fontStyle == FontStyle::BOLD_AND_ITALIC;
    settings.italic = fontStyle == FontStyle::ITALIC || fontStyle == FontStyle::BOLD_AND_ITALIC;
    settings.lineSpacing = lineSpacing;
    settings.characterSpacing = characterSpacing;
    settings.wrapWidth = wrapWidth;
    return graphics->Text().Layout(Spans(), settings);
}

Text::LayoutKey Text::KeyFor(float wrap, float fitHeight) const {
    return {fontSize, fontStyle, lineSpacing, characterSpacing, wrap, fitHeight, resizeTextMinSize, resizeTextMaxSize,
            supportRichText};
}

const TextLayout& Text::GetLayout() {
    const RectTransform* rt = Rect();
    const glm::vec2 size = rt ? rt->Size() : glm::vec2(0.0f);
    // Zero means no wrapping, so a wrapped label's width is held at 1 or more; otherwise an empty
    // rectangle would turn wrapping off.
    const float wrap = horizontalOverflow == HorizontalOverflow::WRAP ? std::max(size.x, 1.0f) : 0.0f;
    // Without best fit the height is keyed as -1, so resizing the rectangle vertically does not
    // cause a new layout.
    const LayoutKey key = KeyFor(wrap, resizeTextForBestFit ? size.y : -1.0f);
    if (key == cachedKey && text == cachedText) return cached;
    cachedKey = key;
    cachedText = text;
    if (resizeTextForBestFit) {
        // The largest size in range whose lines fit the rectangle.
        int lo = std::max(1, resizeTextMinSize);
        int hi = std::max(lo, resizeTextMaxSize);
        int best = lo;
        // Binary search, which relies on larger sizes not fitting once a smaller one fails. From
        // 10 to 40 it tries 25, then 33 if that fits or 17 if not. If nothing fits, the minimum
        // size is used.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const TextLayout l = LayoutAt(mid, wrap);
            const bool fits = l.height <= size.y + 0.5f && (wrap > 0.0f || l.width <= size.x + 0.5f);
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        cachedSize = best;
    } else {
        cachedSize = fontSize;
    }
    cached = LayoutAt(cachedSize, wrap);
    return cached;
}

int Text::EffectiveFontSize() {
    // Called for its side effect: it brings cachedSize up to date.
    GetLayout();
    return cachedSize;
}

float Text::PreferredWidth() {
    // Measured at fontSize even with best fit on. Its own cache keeps this unwrapped measurement
    // from replacing the wrapped layout.
    const LayoutKey key = KeyFor(0.0f, -1.0f);
    if (key != preferredKey || text != preferredText) {
        preferredKey = key;
        preferredText = text;
        preferredWidth = LayoutAt(fontSize, 0.0f).width;
    }
    return preferredWidth;
}

float Text::PreferredHeight() { return GetLayout().height; }

bool Text::GetLayoutSizes(int axis, LayoutSizes& out) {
    out.min = 0.0f;
    out.flexible = 0.0f;
    // The preferred height depends on the rectangle's present width when lines wrap, so the width
    // must be settled before axis 1 is asked for.
    out.preferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    return true;
}

} // namespace engine
