#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

/// A piece of text with one look, as rich-text parsing gives it.
struct TextSpan {
    std::string text;
    Color color;
    bool hasColor = false;   // false: the label's own colour
    bool bold = false;
    bool italic = false;
    float size = 0.0f;       // 0: the label's font size
};

/// Font faces of the fallback chain. The CJK faces share one collection file.
enum class FontFace : std::uint8_t { LATIN, DEVANAGARI, THAI, CJK_JP, CJK_KR, CJK_SC, CJK_TC, CJK_HK, COUNT };

/// A run of one face, script and look inside a line; x and width in layout units.
struct ShapedRun {
    std::string text;
    FontFace face = FontFace::LATIN;
    std::string script;      // ISO 15924 code for shaping ("Latn", "Deva", "Thai", "Hang", "Hani")
    float size = 0.0f;
    bool bold = false;
    bool italic = false;
    Color color;
    bool hasColor = false;
    float x = 0.0f;
    float width = 0.0f;
    float ascent = 0.0f;
    float letterSpacing = 0.0f;   // extra advance after each character (drawn character by character)
};

struct TextLine {
    std::vector<ShapedRun> runs;
    float width = 0.0f;     // without trailing white space
    float top = 0.0f;       // distance from the top of the text block
    float height = 0.0f;
    float ascent = 0.0f;    // baseline distance from the line's top
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0.0f;
    float height = 0.0f;
};

struct TextSettings {
    float fontSize = 14.0f;
    bool bold = false;
    bool italic = false;
    float lineSpacing = 1.0f;
    float characterSpacing = 0.0f;   // hundredths of the font size added after each character
    float wrapWidth = 0.0f;          // <= 0: no wrapping
};

/// Fonts, script fallback, line breaking and measurement. Fonts come from the assets folder's
/// fonts/ or from the Debian font packages' paths (DejaVu Sans first, then Noto Sans Devanagari,
/// Noto Sans Thai and Noto Sans CJK), never through fontconfig. Each character takes the face its
/// script asks for (Hangul the Korean CJK face, kana the Japanese one, Han the one of the current
/// language), else the first face of the chain that has it. Lines break where ICU allows.
/// Works headless: measurement needs no window.
class TextEngine {
public:
    explicit TextEngine(std::string assetsDir);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    TextLayout Layout(const std::vector<TextSpan>& spans, const TextSettings& settings);
    /// Width of one line of plain text (no wrapping).
    float MeasureWidth(std::string_view text, float fontSize, bool bold = false, bool italic = false);
    /// Offsets (UTF-8 bytes) where a caret may stand: character boundaries.
    static std::vector<std::size_t> CaretStops(std::string_view text);

    /// Language that picks the CJK face for Han characters ("ja", "ko", "zh-Hant", "zh-HK"; anything
    /// else: simplified Chinese).
    void SetLanguage(std::string localeId);
    /// True when at least the Latin face was found.
    bool HasFonts() const;
    /// The font file of a face, empty when it was not found.
    std::string FontPath(FontFace face, bool bold) const;

    /// The library font for drawing (a `TTF_Font*`), opened on first use; null when the face is
    /// missing. For engine/render's drawing code.
    void* NativeFont(FontFace face, int pixelSize, bool bold, bool italic);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
