/*
 * Serves label texts by key and reorders Hindi text for display. The Hindi path turns a row's
 * UTF-8 into UTF-16 units, fixes it word by word and encodes it back. Flags on row and table keep
 * it to one run, since a second could move a sign further left. The quantity label is cached at
 * the first lookup on a filled table, so the rewrite has to come before that lookup to show in it.
 */
#include "data/B_UI.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/TextHelper.h"

namespace {

constexpr char16_t VOWEL_SIGN_I = u'\u093F';
constexpr char16_t NUKTA = u'\u093C';

/// Letter-and-nukta pairs and the single letter each becomes, in the order they are tried.
constexpr std::pair<char16_t, char16_t> NUKTA_MERGES[] = {
    {u'\u0907', u'\u090C'}, {u'\u0943', u'\u0944'}, {u'\u0901', u'\u0950'}, {u'\u090B', u'\u0960'},
    {u'\u0908', u'\u0961'}, {u'\u093F', u'\u0962'}, {u'\u0940', u'\u0963'}, {u'\u0964', u'\u093D'},
};

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    for (char32_t c : engine::text::DecodeUtf8(utf8)) {
        if (c > 0xFFFF) {
            // Splits a code point above U+FFFF into a surrogate pair: U+1F600 leaves 0xF600, whose
            // upper bits 0x3D and lower bits 0x200 give D83D DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view units) {
    std::u32string points;
    points.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            // Reverses the split in ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. A
            // surrogate without its partner takes the other branch and passes through as its own
            // value.
            points += static_cast<char32_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            points += static_cast<char32_t>(u);
        }
    }
    return engine::text::EncodeUtf8(points);
}

void FixWord(std::u16string& word) {
    // A word without the sign is left whole, so its nukta pairs do not merge either.
    if (word.find(VOWEL_SIGN_I) == std::u16string::npos) return;
    // The last unit of a word is never examined.
    for (std::size_t j = 0; j + 1 < word.size(); ++j) {
        // Never move the sign into a surrogate pair: the character before it stays whole.
        if (j >= 1 && word[j] == VOWEL_SIGN_I && !IsLowSurrogate(word[j - 1])) std::swap(word[j - 1], word[j]);
        // Tested after the swap, so word[j] is by now the letter that stood before the sign and
        // can merge with a nukta that followed the sign.
        if (word[j + 1] != NUKTA) continue;
        for (const auto& [from, to] : NUKTA_MERGES) {
            if (word[j] != from) continue;
            word[j] = to;
            word[j + 1] = u'\0';
            break;
        }
    }
}

} // namespace

void B_UI::ChangeHindiGlyph() {
    if (hindiChanged) return;
    hindiChanged = true;
    const std::u16string units = ToUtf16(co);
    std::u16string result;
    result.reserve(units.size());
    std::size_t start = 0;
    // Split at every space; empty words between two spaces stay, and joining puts the spaces back.
    for (;;) {
        const std::size_t space = units.find(u' ', start);
        std::u16string word = units.substr(start, space == std::u16string::npos ? std::u16string::npos : space - start);
        FixWord(word);
        result += word;
        if (space == std::u16string::npos) break;
        result += u' ';
        start = space + 1;
    }
    co = ToUtf8(result);
}

std::string B_UIs::GetContentByName(std::string_view name) {
    // Returns before runOnce is set, so a lookup on an empty table cannot freeze the bare key as
    // the cached quantity text.
    if (c.empty()) return std::string(name);
    auto lookup = [this](std::string_view key) -> std::string {
        for (const auto& row : c)
            if (row && row->n == key) return ReplaceEscapedLineBreaks(row->co);
        return std::string(key);
    };
    if (!runOnce) {
        runOnce = true;
        lbl_item_quantity = lookup("lbl_item_quantity");
    }
    if (name == "lbl_item_quantity") return lbl_item_quantity;
    return lookup(name);
}

void B_UIs::ChangeHindiGlyphs() {
    if (hindiChanged) return;
    hindiChanged = true;
    for (const auto& row : c)
        if (row) row->ChangeHindiGlyph();
}
