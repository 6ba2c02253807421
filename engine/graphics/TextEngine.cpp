/*
 * Turns styled spans into positioned lines: it picks a font face per character, cuts the text into
 * runs, measures them with SDL_ttf and wraps where ICU permits. Font files are located once in the
 * constructor, while opened fonts, glyph coverage and widths are found on demand and kept, so
 * repeated layouts can reuse them. Layout does the whole job and MeasureWidth goes through it;
 * NativeFont hands out the same font objects that measuring uses. When a font cannot be opened,
 * sizes are estimated, so callers still get lines. A language change affects only later layouts.
 */
#include "engine/graphics/TextEngine.h"

#include <SDL_ttf.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/TextHelper.h"

namespace engine {

namespace {

struct FaceFiles {
    const char* regular;
    const char* bold;
    const char* italic;        // a true italic file, or null for a slanted regular one
    const char* boldItalic;
    int index;                 // face index inside a collection
};

// Rows are indexed by the numeric value of FontFace, so their order must follow that enum. The
// five CJK rows name the same files and differ only in the face index.
constexpr std::array<FaceFiles, static_cast<std::size_t>(FontFace::COUNT)> FACE_FILES = {{
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf", 0},
    {"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf", nullptr, nullptr, 0},
    {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", nullptr, nullptr, 0},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", nullptr, nullptr, 0},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", nullptr, nullptr, 1},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", nullptr, nullptr, 2},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", nullptr, nullptr, 3},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", nullptr, nullptr, 4},
}};

// Where Debian's font packages put their files (fonts-dejavu-core, fonts-noto-core,
// fonts-noto-cjk); a copy under assets/fonts/ wins.
constexpr const char* SYSTEM_FONT_DIRS[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/opentype/noto",
};

constexpr std::size_t MAX_CACHED_WIDTHS = 50000;
constexpr int COVERAGE_PROBE_SIZE = 16;

// One decoded character on its way through Layout. The span is known at once; script and face are
// placeholders until the later passes set them.
struct CodePoint {
    char32_t c = 0;
    std::uint32_t span = 0;
    FontFace face = FontFace::LATIN;
    UScriptCode script = USCRIPT_LATIN;
};

// The spaces that are trimmed at a line's end and left out of a word's visible width when
// wrapping.
bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000' || c == U'\u00A0'; }

} // namespace

struct TextEngine::Impl {
    std::string assetsDir;
    bool ttfReady = false;
    std::array<std::string, FACE_FILES.size()> regular, bold, italic, boldItalic;
    // Owns the opened fonts. A null value is a remembered failure, so the same face, size and
    // style is neither tried nor logged again.
    std::unordered_map<std::uint64_t, TTF_Font*> fonts;
    std::unordered_map<std::uint64_t, bool> coverage;
    std::unordered_map<std::string, float> widths;
    // The face for Han and Bopomofo characters. It is not part of any cache key, and need not be:
    // the caches are keyed by the face finally chosen.
    FontFace hanFace = FontFace::CJK_SC;
    std::unique_ptr<icu::BreakIterator> lineBreaker;
    std::unique_ptr<icu::BreakIterator> charBreaker;
    bool warnedNoFonts = false;

    std::string FindFile(const char* file) const {
        if (!file) return {};
        namespace fs = std::filesystem;
        // With an error_code, a folder that cannot be read counts as not having the file, and the
        // search moves on.
        std::error_code ec;
        const fs::path shipped = fs::path(assetsDir) / "fonts" / file;
        if (fs::exists(shipped, ec)) return shipped.string();
        for (const char* dir : SYSTEM_FONT_DIRS) {
            const fs::path p = fs::path(dir) / file;
            if (fs::exists(p, ec)) return p.string();
        }
        return {};
    }

    TTF_Font* Font(FontFace face, int px, bool wantBold, bool wantItalic) {
        if (!ttfReady) return nullptr;
        // The clamp also bounds the size's share of the key, well clear of the face number above
        // bit 32.
        px = std::clamp(px, 1, 512);
        const std::size_t f = static_cast<std::size_t>(face);
        // Bit 0 is italic, bit 1 bold, then the size, then the face. Face 2 at 16 px in bold gives
        // 2 in the upper half and 16 * 4 + 2 = 66 in the lower.
        const std::uint64_t key = (std::uint64_t(f) << 32) | (std::uint64_t(px) << 2) | (wantBold ? 2u : 0u) |
                                  (wantItalic ? 1u : 0u);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        std::string path;
        int style = TTF_STYLE_NORMAL;
        // Prefers a real file for the wanted look and lets SDL_ttf imitate what is lacking. Bold
        // italic Thai has no italic file, so it opens the bold file and slants it; italic Thai
        // slants the regular one. When bold italic is wanted but its file is missing, the bold
        // file wins over the italic one.
        if (wantBold && wantItalic && !boldItalic[f].empty()) path = boldItalic[f];
        else if (wantItalic && !wantBold && !italic[f].empty()) path = italic[f];
        else if (wantBold && !bold[f].empty()) {
            path = bold[f];
            if (wantItalic) style |= TTF_STYLE_ITALIC;
        } else {
            path = regular[f];
            if (wantBold) style |= TTF_STYLE_BOLD;
            if (wantItalic) style |= TTF_STYLE_ITALIC;
        }
        TTF_Font* font = nullptr;
        if (!path.empty()) {
            font = TTF_OpenFontIndex(path.c_str(), px, FACE_FILES[f].index);
            if (!font) LogWarning("font " + path + " cannot be opened: " + TTF_GetError());
        }
        if (font) {
            TTF_SetFontStyle(font, style);
            TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        }
        fonts[key] = font;
        return font;
    }

    // Asks the regular font at one small size, because the glyphs a file holds do not depend on
    // the size. Without an opened font the answer is no, and that is remembered as well.
    bool Covers(FontFace face, char32_t c) {
        const std::uint64_t key = (std::uint64_t(face) << 32) | c;
        if (auto it = coverage.find(key); it != coverage.end()) return it->second;
        TTF_Font* font = Font(face, COVERAGE_PROBE_SIZE, false, false);
        const bool yes = font && TTF_GlyphIsProvided32(font, c) != 0;
        coverage[key] = yes;
        return yes;
    }

    FontFace PreferredFace(UScriptCode script) const {
        switch (script) {
        case USCRIPT_DEVANAGARI: return FontFace::DEVANAGARI;
        case USCRIPT_THAI: return FontFace::THAI;
        case USCRIPT_HANGUL: return FontFace::CJK_KR;
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA: return FontFace::CJK_JP;
        case USCRIPT_HAN:
        case USCRIPT_BOPOMOFO: return hanFace;
        default: return FontFace::LATIN;
        }
    }

    // Tries the neighbour's face first for shared characters, so that a space or digit amid Thai
    // text does not split the run when the Thai font has it. After that come the script's own face
    // and a fixed chain.
    FontFace ChooseFace(char32_t c, UScriptCode script, bool inherit, FontFace previous) {
        if (inherit && Covers(previous, c)) return previous;
        const FontFace preferred = PreferredFace(script);
        if (Covers(preferred, c)) return preferred;
        for (FontFace f : {FontFace::LATIN, FontFace::DEVANAGARI, FontFace::THAI, hanFace, FontFace::CJK_KR}) {
            if (Covers(f, c)) return f;
        }
        // No face has the character. A shared one then stays with its neighbour, which avoids a
        // needless extra run.
        return inherit ? previous : preferred;
    }

    // Rounds to whole pixels, halves upwards: 14.5 becomes 15, and 0.2 is raised to 1. Measuring
    // and metrics both go through this, so they agree on the size.
    static int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

    // Gives the width of one run without letter spacing. The cache key holds what can change the
    // result, starting for example with "Ab-14:" for bold Latin at 14 px. Sizes that round to the
    // same pixel count share an entry.
    float Measure(FontFace face, UScriptCode script, std::string_view text, float size, bool b, bool i) {
        if (text.empty()) return 0.0f;
        const int px = PixelSize(size);
        std::string key;
        key.reserve(text.size() + 16);
        key += static_cast<char>('A' + static_cast<int>(face));
        key += b ? 'b' : '-';
        key += i ? 'i' : '-';
        key += std::to_string(px);
        key += ':';
        key += std::to_string(static_cast<int>(script));
        key += ':';
        key += text;
        if (auto it = widths.find(key); it != widths.end()) return it->second;
        float w = 0.0f;
        if (TTF_Font* font = Font(face, px, b, i)) {
            // The font object is shared by runs of different scripts, so the script has to be set
            // before each measurement or the shaping of the previous run would carry over.
            TTF_SetFontScriptName(font, uscript_getShortName(script));
            int width = 0;
            int height = 0;
            // SDL_ttf needs a terminated string, which a string_view does not promise.
            const std::string s(text);
            if (TTF_SizeUTF8(font, s.c_str(), &width, &height) == 0) w = static_cast<float>(width);
        } else {
            // No font on this machine: a rough estimate keeps layout going.
            for (char32_t c : text::DecodeUtf8(text)) w += (c >= 0x2E80 ? 1.0f : 0.55f) * px;
        }
        // Empties the whole cache rather than tracking age. Widths are returned by value, so no
        // caller is left holding a removed entry.
        if (widths.size() > MAX_CACHED_WIDTHS) widths.clear();
        widths.emplace(std::move(key), w);
        return w;
    }

    void Metrics(FontFace face, float size, bool b, bool i, float& ascent, float& descent) {
        const int px = PixelSize(size);
        if (TTF_Font* font = Font(face, px, b, i)) {
            ascent = static_cast<float>(TTF_FontAscent(font));
            // SDL_ttf reports the descent as a negative number below the baseline; here it becomes
            // a positive distance. The estimate in the other branch splits the size 80 to 20, so
            // 10 px gives 8 above and 2 below.
            descent = static_cast<float>(-TTF_FontDescent(font));
        } else {
            ascent = 0.8f * px;
            descent = 0.2f * px;
        }
    }
};

TextEngine::TextEngine(std::string assetsDir) : impl(std::make_unique<Impl>()) {
    impl->assetsDir = std::move(assetsDir);
    // A failure here is not fatal: Font then returns null throughout, and measurement falls back
    // to estimates.
    if (TTF_Init() == 0) {
        impl->ttfReady = true;
    } else {
        LogWarning(std::string("text engine: SDL_ttf cannot start: ") + TTF_GetError());
    }
    // Only paths are settled here; a font opens when first asked for. Files installed later are
    // not picked up by this object.
    for (std::size_t f = 0; f < FACE_FILES.size(); ++f) {
        impl->regular[f] = impl->FindFile(FACE_FILES[f].regular);
        impl->bold[f] = impl->FindFile(FACE_FILES[f].bold);
        impl->italic[f] = impl->FindFile(FACE_FILES[f].italic);
        impl->boldItalic[f] = impl->FindFile(FACE_FILES[f].boldItalic);
    }
    if (impl->regular[0].empty()) {
        LogWarning("text engine: DejaVu Sans not found (install fonts-dejavu-core or ship it under assets/fonts/); "
                   "text is measured roughly and not drawn");
    }
    UErrorCode status = U_ZERO_ERROR;
    impl->lineBreaker.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) impl->lineBreaker.reset();
    // ICU calls do nothing when handed a status that already holds a failure, so an earlier error
    // must be cleared first.
    status = U_ZERO_ERROR;
    impl->charBreaker.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) impl->charBreaker.reset();
}

TextEngine::~TextEngine() {
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit. The quit is made
    // only if the start succeeded, to keep the two balanced.
    for (auto& [key, font] : impl->fonts)
        if (font) TTF_CloseFont(font);
    impl->fonts.clear();
    if (impl->ttfReady) TTF_Quit();
}

bool TextEngine::HasFonts() const { return !impl->regular[0].empty() && impl->ttfReady; }

std::string TextEngine::FontPath(FontFace face, bool bold) const {
    const std::size_t f = static_cast<std::size_t>(face);
    return bold ? impl->bold[f] : impl->regular[f];
}

// Lower-casing first makes the prefix tests ignore case. The tests run in order, so "zh-Hant-HK"
// matches zh-hant and gets the Traditional Chinese face, while plain "zh" falls through to the
// simplified one.
void TextEngine::SetLanguage(std::string localeId) {
    std::transform(localeId.begin(), localeId.end(), localeId.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (localeId.starts_with("ja")) impl->hanFace = FontFace::CJK_JP;
    else if (localeId.starts_with("ko")) impl->hanFace = FontFace::CJK_KR;
    else if (localeId.starts_with("zh-hk") || localeId.starts_with("yue")) impl->hanFace = FontFace::CJK_HK;
    else if (localeId.starts_with("zh-hant") || localeId.starts_with("zh-tw")) impl->hanFace = FontFace::CJK_TC;
    else impl->hanFace = FontFace::CJK_SC;
}

// The engine keeps ownership: the pointer is valid until the engine is destroyed and must not be
// closed by the caller. Its script setting is whatever the last user of this shared font left
// there.
void* TextEngine::NativeFont(FontFace face, int pixelSize, bool bold, bool italic) {
    return impl->Font(face, pixelSize, bold, italic);
}

// Starts with 0 and ends with the text's full byte length; empty text gives just 0. For "a" plus a
// four-byte emoji, byteAt becomes 0, 1, 1, 5, ICU reports boundaries 1 and 3, and the stops are 0,
// 1, 5. Offsets count bytes after decoding and encoding again, so for malformed input they need
// not fit the original string.
std::vector<std::size_t> TextEngine::CaretStops(std::string_view utf8) {
    std::vector<std::size_t> stops{0};
    const std::u32string cps = text::DecodeUtf8(utf8);
    icu::UnicodeString us;
    std::vector<std::size_t> byteAt;   // UTF-16 index -> byte offset in the sanitised text
    std::size_t bytes = 0;
    for (char32_t c : cps) {
        // ICU counts in UTF-16, where characters above 0xFFFF take two units; both units point at
        // the same byte offset.
        const int units = c > 0xFFFF ? 2 : 1;
        for (int u = 0; u < units; ++u) byteAt.push_back(bytes);
        us.append(static_cast<UChar32>(c));
        bytes += text::EncodeUtf8(std::u32string_view(&c, 1)).size();
    }
    // ICU also reports the end of the text as a boundary, which needs an entry one past the last
    // unit.
    byteAt.push_back(bytes);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) {
        // Without ICU each code point counts as a character. The comparison skips the second unit
        // of a pair, which would repeat an offset.
        for (std::size_t i = 1; i < byteAt.size(); ++i)
            if (byteAt[i] != stops.back()) stops.push_back(byteAt[i]);
        return stops;
    }
    it->setText(us);
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next()) {
        stops.push_back(byteAt[static_cast<std::size_t>(b)]);
    }
    return stops;
}

// Goes through Layout to get the same face fallback as real text. Trailing spaces are therefore
// not counted, and text with line breaks gives its widest line.
float TextEngine::MeasureWidth(std::string_view text, float fontSize, bool bold, bool italic) {
    TextSettings settings;
    settings.fontSize = fontSize;
    settings.bold = bold;
    settings.italic = italic;
    TextSpan span;
    span.text = std::string(text);
    const TextLayout layout = Layout({span}, settings);
    float w = 0.0f;
    for (const TextLine& line : layout.lines) w = std::max(w, line.width);
    return w;
}

// Works in passes: flatten the spans, settle a script and then a face for each character, and
// finally cut paragraphs into lines. Later steps address characters by index into cps, so nothing
// may be inserted or removed once the flattening is done.
TextLayout TextEngine::Layout(const std::vector<TextSpan>& spans, const TextSettings& settings) {
    Impl& im = *impl;
    // Flatten the spans into code points with their span, script and face.
    std::vector<CodePoint> cps;
    for (std::uint32_t s = 0; s < spans.size(); ++s) {
        for (char32_t c : text::DecodeUtf8(spans[s].text)) {
            // Dropping carriage returns makes CR LF behave as a single line break.
            if (c == U'\r') continue;
            cps.push_back({c, s, FontFace::LATIN, USCRIPT_COMMON});
        }
    }
    // Scripts: common and inherited characters take the script around them.
    UScriptCode current = USCRIPT_INVALID_CODE;
    for (CodePoint& cp : cps) {
        UErrorCode err = U_ZERO_ERROR;
        UScriptCode sc = uscript_getScript(static_cast<UChar32>(cp.c), &err);
        if (U_FAILURE(err)) sc = USCRIPT_COMMON;
        if (sc == USCRIPT_COMMON || sc == USCRIPT_INHERITED) {
            cp.script = current;
        } else {
            cp.script = sc;
            current = sc;
        }
    }
    // The backward pass serves characters that precede any real script: in an opening bracket
    // followed by Thai, the bracket becomes Thai. Text with no script of its own, such as "123",
    // ends up Latin.
    UScriptCode next = USCRIPT_LATIN;
    for (auto it = cps.rbegin(); it != cps.rend(); ++it) {
        if (it->script == USCRIPT_INVALID_CODE) it->script = next;
        else next = it->script;
    }
    FontFace previous = FontFace::LATIN;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        CodePoint& cp = cps[i];
        if (cp.c == U'\n') {
            cp.face = previous;
            continue;
        }
        UErrorCode err = U_ZERO_ERROR;
        // The script is looked up again because cp.script may by now hold a neighbour's, which
        // would hide that the character is a shared one.
        const UScriptCode own = uscript_getScript(static_cast<UChar32>(cp.c), &err);
        const bool inherit = i > 0 && (own == USCRIPT_COMMON || own == USCRIPT_INHERITED);
        cp.face = im.ChooseFace(cp.c, cp.script, inherit, previous);
        previous = cp.face;
    }

    auto spanSize = [&](std::uint32_t s) { return spans[s].size > 0.0f ? spans[s].size : settings.fontSize; };
    // A span can add bold or italic to the label's style but cannot take it away.
    auto spanBold = [&](std::uint32_t s) { return settings.bold || spans[s].bold; };
    auto spanItalic = [&](std::uint32_t s) { return settings.italic || spans[s].italic; };
    const float spacingUnit = settings.characterSpacing / 100.0f;

    // Runs of [a, b): one per change of face, script or span.
    auto buildRuns = [&](std::size_t a, std::size_t b) {
        // Positions start at 0 for the range given, so the runs are placed relative to their own
        // line.
        std::vector<ShapedRun> runs;
        std::size_t i = a;
        float x = 0.0f;
        while (i < b) {
            std::size_t j = i + 1;
            while (j < b && cps[j].face == cps[i].face && cps[j].script == cps[i].script && cps[j].span == cps[i].span) ++j;
            ShapedRun run;
            std::u32string piece;
            for (std::size_t k = i; k < j; ++k) piece.push_back(cps[k].c);
            run.text = text::EncodeUtf8(piece);
            run.face = cps[i].face;
            run.script = uscript_getShortName(cps[i].script);
            const std::uint32_t s = cps[i].span;
            run.size = spanSize(s);
            run.bold = spanBold(s);
            run.italic = spanItalic(s);
            run.color = spans[s].color;
            run.hasColor = spans[s].hasColor;
            run.width = im.Measure(run.face, cps[i].script, run.text, run.size, run.bold, run.italic);
            if (spacingUnit != 0.0f) {
                run.letterSpacing = spacingUnit * run.size;
                // Spacing is added per caret stop rather than per code point, so a combining mark
                // adds none. A spacing of 5 at size 20 is 1 unit each; "abc" has four stops and
                // grows by 3, the last letter included.
                run.width += run.letterSpacing * static_cast<float>(CaretStops(run.text).size() - 1);
            }
            float descent = 0.0f;
            im.Metrics(run.face, run.size, run.bold, run.italic, run.ascent, descent);
            run.x = x;
            x += run.width;
            runs.push_back(std::move(run));
            i = j;
        }
        return runs;
    };
    // Measures a range as if it stood alone, so shaping across its edges is not seen. A finished
    // line is measured anew and may differ slightly from the sum of its words.
    auto rangeWidth = [&](std::size_t a, std::size_t b) {
        float w = 0.0f;
        for (const ShapedRun& r : buildRuns(a, b)) w += r.width;
        return w;
    };

    TextLayout layout;
    float top = 0.0f;
    auto emitLine = [&](std::size_t a, std::size_t b) {
        while (b > a && (IsBreakingSpace(cps[b - 1].c) || cps[b - 1].c == U'\n')) --b;
        TextLine line;
        // An empty range gives no runs but still produces a line, which is how blank lines keep
        // their place.
        line.runs = buildRuns(a, b);
        float ascent = 0.0f;
        float descent = 0.0f;
        // Starting from the label's own font gives an empty line a height and stops a line of
        // small spans from shrinking below the normal one.
        im.Metrics(FontFace::LATIN, settings.fontSize, settings.bold, settings.italic, ascent, descent);
        for (const ShapedRun& r : line.runs) {
            float ra = 0.0f;
            float rd = 0.0f;
            im.Metrics(r.face, r.size, r.bold, r.italic, ra, rd);
            ascent = std::max(ascent, ra);
            descent = std::max(descent, rd);
            line.width = r.x + r.width;
        }
        line.ascent = ascent;
        // Line spacing stretches only the height, not the ascent, so the extra room falls below
        // the text. Ascent 15 and descent 5 at spacing 1.5 give a height of 30 with the baseline
        // still at 15.
        line.height = (ascent + descent) * settings.lineSpacing;
        line.top = top;
        top += line.height;
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
    };

    const bool wrap = settings.wrapWidth > 0.0f;
    std::size_t paraStart = 0;
    // Includes the position just past the end, so empty text yields one blank line and text ending
    // in a line break yields a final blank one.
    while (paraStart <= cps.size()) {
        std::size_t paraEnd = paraStart;
        while (paraEnd < cps.size() && cps[paraEnd].c != U'\n') ++paraEnd;
        // A paragraph of one character has nowhere to break, so it skips the wrapping work.
        if (!wrap || paraEnd - paraStart < 2) {
            emitLine(paraStart, paraEnd);
        } else {
            // Break opportunities from ICU, as code point indices into the paragraph.
            icu::UnicodeString us;
            std::vector<std::size_t> cpAt;   // UTF-16 index -> code point index
            for (std::size_t k = paraStart; k < paraEnd; ++k) {
                const int units = cps[k].c > 0xFFFF ? 2 : 1;
                for (int u = 0; u < units; ++u) cpAt.push_back(k);
                us.append(static_cast<UChar32>(cps[k].c));
            }
            // The end of the paragraph is reported as a break too and needs an index of its own.
            cpAt.push_back(paraEnd);
            std::vector<std::size_t> breaks;
            if (im.lineBreaker) {
                im.lineBreaker->setText(us);
                for (int32_t b = im.lineBreaker->next(); b != icu::BreakIterator::DONE; b = im.lineBreaker->next())
                    breaks.push_back(cpAt[static_cast<std::size_t>(b)]);
            } else {
                // Without ICU, a break is allowed after a space and at the paragraph's end, so
                // text written without spaces is cut only by the too-wide rule below.
                for (std::size_t k = paraStart + 1; k <= paraEnd; ++k)
                    if (k == paraEnd || IsBreakingSpace(cps[k - 1].c)) breaks.push_back(k);
            }
            std::size_t lineStart = paraStart;
            float lineWidth = 0.0f;
            std::size_t wordStart = paraStart;
            for (std::size_t wordEnd : breaks) {
                if (wordEnd <= wordStart) continue;
                // Trailing spaces may hang over the edge: only the visible part decides whether
                // the word fits.
                std::size_t visibleEnd = wordEnd;
                while (visibleEnd > wordStart && IsBreakingSpace(cps[visibleEnd - 1].c)) --visibleEnd;
                const float visible = rangeWidth(wordStart, visibleEnd);
                const float whole = visibleEnd == wordEnd ? visible : rangeWidth(wordStart, wordEnd);
                // Fills lines greedily. At wrap width 100, a first word of 60 with a space of 5
                // leaves the line at 65, so a next word of 50 would reach 115 and starts a new
                // line. The first condition prevents a blank line before a word that already opens
                // its line, and the 0.01 absorbs rounding.
                if (lineStart < wordStart && lineWidth + visible > settings.wrapWidth + 0.01f) {
                    emitLine(lineStart, wordStart);
                    lineStart = wordStart;
                    lineWidth = 0.0f;
                }
                if (visible > settings.wrapWidth + 0.01f) {
                    // A word wider than the line is cut between characters.
                    std::u32string word;
                    for (std::size_t k = wordStart; k < wordEnd; ++k) word.push_back(cps[k].c);
                    // The stops are byte offsets, so the block below walks them back to code
                    // points. For U+00E9 followed by "b" the stops 0, 2, 3 become the positions 0,
                    // 1, 2 after wordStart.
                    const std::vector<std::size_t> stops = CaretStops(text::EncodeUtf8(word));
                    std::vector<std::size_t> cpStops;
                    {
                        std::size_t bytes = 0;
                        std::size_t k = 0;
                        for (std::size_t stop : stops) {
                            while (bytes < stop && k < word.size()) {
                                bytes += text::EncodeUtf8(std::u32string_view(&word[k], 1)).size();
                                ++k;
                            }
                            cpStops.push_back(wordStart + k);
                        }
                    }
                    for (std::size_t g = 1; g < cpStops.size(); ++g) {
                        const float gw = rangeWidth(cpStops[g - 1], cpStops[g]);
                        // At least one character is kept per line, even if it alone is wider than
                        // the limit; otherwise no progress would be possible.
                        if (lineStart < cpStops[g - 1] && lineWidth + gw > settings.wrapWidth + 0.01f) {
                            emitLine(lineStart, cpStops[g - 1]);
                            lineStart = cpStops[g - 1];
                            lineWidth = 0.0f;
                        }
                        lineWidth += gw;
                    }
                } else {
                    // Counts the trailing spaces as well, since they do take up room once another
                    // word follows on the same line.
                    lineWidth += whole;
                }
                wordStart = wordEnd;
            }
            // The loop emits a line only when a later piece overflows it, so the last one is still
            // pending here.
            emitLine(lineStart, paraEnd);
        }
        if (paraEnd >= cps.size()) break;
        // Steps over the line break itself. If that was the last character, paraStart now equals
        // the text length and one more pass adds the blank line.
        paraStart = paraEnd + 1;
    }
    layout.height = top;
    return layout;
}

} // namespace engine
