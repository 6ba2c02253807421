/*
 * Splits marked-up text into runs of uniform style in a single pass. ParseRichText collects plain
 * bytes and closes the current run whenever a tag changes the style; ReadTag decides what counts
 * as a tag, and anything it refuses stays in the text as written. EscapeRichText wraps text so
 * that the parser gives it back literally, and StripRichText reuses the parser, so it removes
 * exactly the tags that would have taken effect.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

constexpr std::string_view NOPARSE_OPEN = "<noparse>";
constexpr std::string_view NOPARSE_CLOSE = "</noparse>";

enum class TagKind { COLOR, BOLD, ITALIC, SIZE };

// The color and size values are filled in for opening tags of their own kind; closing tags leave
// them at their defaults.
struct Tag {
    TagKind kind = TagKind::BOLD;
    bool closing = false;
    Color color;
    float size = 0.0f;
    std::size_t length = 0;   // bytes from '<' through '>'
};

// Removes one pair of matching quotes; a lone or mismatched quote stays and is judged as part of
// the value.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// Expects `at` to be the index of a '<'. The match is exact, so other letter case or extra spaces
// make it plain text. An empty result tells the parser to keep the '<' as an ordinary character.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('>', at);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(at + 1, end - at - 1);
    Tag tag;
    tag.kind = TagKind::BOLD;
    tag.length = end - at + 1;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (body == "b") tag.kind = TagKind::BOLD;
        else if (body == "i") tag.kind = TagKind::ITALIC;
        else if (body == "color") tag.kind = TagKind::COLOR;
        else if (body == "size") tag.kind = TagKind::SIZE;
        else return std::nullopt;
        return tag;
    }
    if (body == "b") return tag;
    if (body == "i") {
        tag.kind = TagKind::ITALIC;
        return tag;
    }
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (name == "color") {
        auto c = Color::Parse(value);
        if (!c) return std::nullopt;
        tag.kind = TagKind::COLOR;
        tag.color = *c;
        return tag;
    }
    if (name == "size") {
        float size = 0.0f;
        const auto result = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must use up the whole value, so 12px is refused, as are 0 and 1001.
        if (result.ec != std::errc() || result.ptr != value.data() + value.size() || size <= 0.0f || size > 1000.0f)
            return std::nullopt;
        tag.kind = TagKind::SIZE;
        tag.size = size;
        return tag;
    }
    return std::nullopt;
}

// Colors and sizes are stacks, so closing an inner tag brings back the outer value; bold and
// italic need just a depth. Each kind is tracked apart, so tags of different kinds may overlap
// without being nested.
struct State {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
};

TextSpan SpanFor(const State& s) {
    TextSpan span;
    if (!s.colors.empty()) {
        span.color = s.colors.back();
        span.hasColor = true;
    }
    if (!s.sizes.empty()) span.size = s.sizes.back();
    span.bold = s.bold > 0;
    span.italic = s.italic > 0;
    return span;
}

} // namespace

std::vector<TextSpan> ParseRichText(std::string_view text) {
    std::vector<TextSpan> spans;
    State state;
    std::string pending;
    // Ends the current run with the style in force so far. Empty runs are dropped, so neighbouring
    // tags produce no blank spans.
    auto flush = [&] {
        if (pending.empty()) return;
        TextSpan span = SpanFor(state);
        span.text = std::move(pending);
        // A moved-from string has no guaranteed content, so it is cleared before reuse.
        pending.clear();
        spans.push_back(std::move(span));
    };
    std::size_t i = 0;
    while (i < text.size()) {
        // Checked before other tags so that nothing inside is interpreted. The content joins the
        // current run, and without a closing tag it reaches to the end of the text.
        if (text.substr(i, NOPARSE_OPEN.size()) == NOPARSE_OPEN) {
            const std::size_t start = i + NOPARSE_OPEN.size();
            const std::size_t end = text.find(NOPARSE_CLOSE, start);
            pending += text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            i = end == std::string_view::npos ? text.size() : end + NOPARSE_CLOSE.size();
            continue;
        }
        if (text[i] == '<') {
            if (auto tag = ReadTag(text, i)) {
                // A closing tag with nothing open is shown as text; this check also keeps pop_back
                // from running on an empty stack.
                bool applied = true;
                if (tag->closing) {
                    switch (tag->kind) {
                    case TagKind::COLOR: applied = !state.colors.empty(); break;
                    case TagKind::SIZE: applied = !state.sizes.empty(); break;
                    case TagKind::BOLD: applied = state.bold > 0; break;
                    case TagKind::ITALIC: applied = state.italic > 0; break;
                    }
                }
                if (applied) {
                    // Must come before the state changes, or the text before the tag would take on
                    // the new style.
                    flush();
                    switch (tag->kind) {
                    case TagKind::COLOR:
                        if (tag->closing) state.colors.pop_back();
                        else state.colors.push_back(tag->color);
                        break;
                    case TagKind::SIZE:
                        if (tag->closing) state.sizes.pop_back();
                        else state.sizes.push_back(tag->size);
                        break;
                    case TagKind::BOLD: state.bold += tag->closing ? -1 : 1; break;
                    case TagKind::ITALIC: state.italic += tag->closing ? -1 : 1; break;
                    }
                    i += tag->length;
                    continue;
                }
            }
        }
        pending += text[i];
        ++i;
    }
    // Emits the last run; tags still open simply end with the text.
    flush();
    return spans;
}

std::string EscapeRichText(std::string_view text) {
    // A closing tag inside the text is split over two runs: "</" ends the first, the rest
    // opens the next.
    std::string out(NOPARSE_OPEN);
    std::size_t at = 0;
    for (std::size_t found; (found = text.find(NOPARSE_CLOSE, at)) != std::string_view::npos; at = found + NOPARSE_CLOSE.size()) {
        out += text.substr(at, found - at);
        out += "</";
        out += NOPARSE_CLOSE;
        out += NOPARSE_OPEN;
        // Skips the two characters already written to the first run. The parser joins both pieces
        // back into the original closing tag.
        out += NOPARSE_CLOSE.substr(2);
    }
    out += text.substr(at);
    out += NOPARSE_CLOSE;
    return out;
}

// Refused tags and the content of noparse sections remain in the result.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextSpan& span : ParseRichText(text)) out += span.text;
    return out;
}

} // namespace engine
