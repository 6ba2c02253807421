/*
 * Walks UTF-8 one code point at a time and builds validation, repair, conversion, counting and
 * cutting on that walk. `ForEachCodePoint` alone decides where an ill-formed sequence starts and
 * ends, so the functions using it agree on what one character is. Valid input bytes are copied as
 * they are, and other characters are written by `AppendUtf8`. Case mapping takes another route,
 * through UTF-16 and ICU's string functions. No state is kept between calls.
 */
#include "engine/core/TextHelper.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::text {

namespace {

// Calls f(codePoint, byteBegin, byteEnd) for each code point; an ill-formed sequence (ICU takes the
// maximal invalid subpart, as the Unicode standard recommends) arrives as U+FFFD with valid=false.
template <class F>
void ForEachCodePoint(std::string_view s, F&& f) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    const int64_t length = static_cast<int64_t>(s.size());
    int64_t i = 0;
    while (i < length) {
        const int64_t begin = i;
        UChar32 c = 0;
        // Moves `i` past the sequence and sets `c` negative if it is ill-formed. At least one byte
        // is consumed each time, so the loop ends.
        U8_NEXT(bytes, i, length, c);
        const bool valid = c >= 0;
        f(valid ? static_cast<char32_t>(c) : REPLACEMENT_CHARACTER, static_cast<size_t>(begin),
          static_cast<size_t>(i), valid);
    }
}

// Bad values are replaced first because the ICU macro below writes without checking its argument.
void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || U_IS_SURROGATE(c)) c = REPLACEMENT_CHARACTER;
    uint8_t buffer[U8_MAX_LENGTH];
    int32_t n = 0;
    U8_APPEND_UNSAFE(buffer, n, c);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

size_t UnitsOf(char32_t c) { return c > 0xFFFF ? 2 : 1; }

using CaseFunction = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::string MapCase(std::string_view s, std::string_view localeId, CaseFunction map) {
    if (s.empty()) return {};
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    const std::string locale(localeId); // "" is ICU's root locale; null would mean the default
    // The 16 spare units let small growth fit at once: 10 "ß" get 26 units and need 20. Twenty get
    // 36, need 40 and take the retry.
    std::vector<UChar> dest(static_cast<size_t>(source.length()) + 16);
    UErrorCode error = U_ZERO_ERROR;
    int32_t n = map(dest.data(), static_cast<int32_t>(dest.size()), source.getBuffer(), source.length(),
                    locale.c_str(), &error);
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        // Full case mapping can grow the text ("ß" -> "SS"); retry with the size ICU asked for.
        dest.resize(static_cast<size_t>(n));
        // ICU functions return at once when handed a failed status, so it is cleared before the
        // second call.
        error = U_ZERO_ERROR;
        n = map(dest.data(), static_cast<int32_t>(dest.size()), source.getBuffer(), source.length(),
                locale.c_str(), &error);
    }
    // Any other failure gives the text back unmapped, with ill-formed sequences still replaced.
    if (U_FAILURE(error)) return SanitizeUtf8(s);
    std::string out;
    // Wraps `dest` without copying. `false` says no NUL terminator is promised: after a retry the
    // buffer holds exactly `n` units.
    icu::UnicodeString(false, dest.data(), n).toUTF8String(out);
    return out;
}

} // namespace

bool IsValidUtf8(std::string_view s) {
    // Most texts are ASCII: eight bytes at a time until one has its high bit set.
    std::size_t at = 0;
    for (; at + 8 <= s.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + at, 8);
        // `at` stays at the start of this block. The byte loop below finds the exact position and
        // also covers a tail shorter than eight bytes.
        if (word & 0x8080808080808080ull) break;
    }
    while (at < s.size() && static_cast<unsigned char>(s[at]) < 0x80) ++at;
    if (at == s.size()) return true;
    // From the last character boundary before the first byte above ASCII.
    s.remove_prefix(at);
    bool valid = true;
    ForEachCodePoint(s, [&](char32_t, size_t, size_t, bool ok) { valid = valid && ok; });
    return valid;
}

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    // Only a first guess: one stray byte grows to the three bytes of U+FFFD.
    out.reserve(s.size());
    ForEachCodePoint(s, [&](char32_t c, size_t begin, size_t end, bool ok) {
        if (ok) {
            out.append(s.substr(begin, end - begin));
        } else {
            AppendUtf8(out, c);
        }
    });
    return out;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    ForEachCodePoint(s, [&](char32_t c, size_t, size_t, bool) { out.push_back(c); });
    return out;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) AppendUtf8(out, c);
    return out;
}

size_t CountCodePoints(std::string_view s) {
    size_t count = 0;
    ForEachCodePoint(s, [&](char32_t, size_t, size_t, bool) { ++count; });
    return count;
}

bool IsLetter(char32_t c) { return u_isalpha(static_cast<UChar32>(c)); }
// Decimal digits of any script pass, not just 0 to 9.
bool IsDigit(char32_t c) { return u_isdigit(static_cast<UChar32>(c)); }
bool IsLetterOrDigit(char32_t c) { return u_isalnum(static_cast<UChar32>(c)); }
bool IsWhiteSpace(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }
bool IsUpper(char32_t c) { return u_isupper(static_cast<UChar32>(c)); }
bool IsLower(char32_t c) { return u_islower(static_cast<UChar32>(c)); }
bool IsPunctuation(char32_t c) { return u_ispunct(static_cast<UChar32>(c)); }

std::string ToUpper(std::string_view s, std::string_view localeId) { return MapCase(s, localeId, u_strToUpper); }
std::string ToLower(std::string_view s, std::string_view localeId) { return MapCase(s, localeId, u_strToLower); }

size_t Utf16Length(std::string_view s) {
    size_t units = 0;
    ForEachCodePoint(s, [&](char32_t c, size_t, size_t, bool) { units += UnitsOf(c); });
    return units;
}

std::string Utf16Substring(std::string_view s, size_t start, size_t length) {
    std::string out;
    // Saturates instead of wrapping, so a huge `length` means up to the end.
    const size_t end = length > SIZE_MAX - start ? SIZE_MAX : start + length;
    size_t unit = 0;
    ForEachCodePoint(s, [&](char32_t c, size_t begin, size_t byteEnd, bool ok) {
        const size_t units = UnitsOf(c);
        // In "a😀b" the emoji holds units 1 and 2. With start 0 and length 2, `end` is 2: "a" fits,
        // the emoji would reach 3 and is dropped, leaving "a".
        if (unit >= start && unit + units <= end) {
            if (ok) {
                out.append(s.substr(begin, byteEnd - begin));
            } else {
                AppendUtf8(out, c);
            }
        }
        // Dropped characters advance the position too, or later ones would be measured from the
        // wrong place.
        unit += units;
    });
    return out;
}

std::string Utf16Left(std::string_view s, size_t n) { return Utf16Substring(s, 0, n); }

std::string Utf16Right(std::string_view s, size_t n) {
    const size_t total = Utf16Length(s);
    // The test keeps the unsigned subtraction from wrapping when `n` exceeds the text.
    const size_t start = n >= total ? 0 : total - n;
    return Utf16Substring(s, start, n);
}

} // namespace engine::text
