#pragma once
// Splitting, trimming and number reading for the list texts that tables and answers carry.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Parts of `text` between `separator`s; empty parts are kept (an empty text is one empty part).
std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator);

/// `text` without white space around it.
std::string_view TrimWhiteSpace(std::string_view text);

/// A decimal 32-bit integer with an optional sign and white space around it, whatever the
/// locale; nullopt for anything else (no digits, other characters, out of range).
std::optional<int> ParseDecimalInt(std::string_view text);
