#pragma once
#include <cstddef>
#include <string>
#include <string_view>

/// UTF-8 text helpers over ICU: validation, code points, letter classes, case mapping, and lengths
/// and cuts counted in UTF-16 code units (the way the game's string rules count characters).
/// Every function accepts invalid UTF-8: each ill-formed sequence reads as one U+FFFD.
namespace engine::text {

inline constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

bool IsValidUtf8(std::string_view s);
/// `s` with each ill-formed sequence replaced by U+FFFD (valid input comes back unchanged).
std::string SanitizeUtf8(std::string_view s);
std::u32string DecodeUtf8(std::string_view s);
/// Surrogates and values past U+10FFFF are written as U+FFFD.
std::string EncodeUtf8(std::u32string_view codePoints);
size_t CountCodePoints(std::string_view s);

// Letter classes by Unicode general category (White_Space property for IsWhiteSpace).
bool IsLetter(char32_t c);
bool IsDigit(char32_t c);
bool IsLetterOrDigit(char32_t c);
bool IsWhiteSpace(char32_t c);
bool IsUpper(char32_t c);
bool IsLower(char32_t c);
bool IsPunctuation(char32_t c);

/// Full case mapping ("ß" -> "SS"). `localeId` selects language rules ("tr": "i" -> "İ"); empty
/// means the root locale, so results never depend on the machine's locale.
std::string ToUpper(std::string_view s, std::string_view localeId = "");
std::string ToLower(std::string_view s, std::string_view localeId = "");

/// Length in UTF-16 code units: 1 per BMP character, 2 per supplementary one.
size_t Utf16Length(std::string_view s);
/// The characters lying wholly inside UTF-16 units [start, start + length): a cut that falls
/// inside a surrogate pair drops that character. A start past the end gives ""; length clamps.
std::string Utf16Substring(std::string_view s, size_t start, size_t length);
/// The first `n` UTF-16 units (fewer when the cut would split a character).
std::string Utf16Left(std::string_view s, size_t n);
/// The last `n` UTF-16 units (fewer when the cut would split a character).
std::string Utf16Right(std::string_view s, size_t n);

} // namespace engine::text
