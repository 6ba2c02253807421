#include "engine/core/JsonText.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LogEscape.h"

namespace engine {

namespace {

/// "line L, column C" of the byte at `at` (not a line break), both counted from 1.
std::string Position(std::string_view text, std::size_t at) {
    const std::size_t newline = text.rfind('\n', at);
    const std::size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// Characters handed to the parser one at a time, telling the reader how far it has read: the
// position of a value that is refused for its depth.
class TrackedChars {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedChars(const char* at, const char** read) : at(at), read(read) {}
    reference operator*() const { return *at; }
    TrackedChars& operator++() {
        *read = ++at;
        return *this;
    }
    TrackedChars operator++(int) {
        TrackedChars before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const TrackedChars& a, const TrackedChars& b) { return a.at == b.at; }

private:
    const char* at;
    const char** read;
};

/// Builds the value as nlohmann's own reader does, and stops at the first value nested deeper
/// than JSON_MAX_DEPTH, so hostile input costs no more than its allowed part.
template <class J>
class BoundedBuilder {
public:
    using number_integer_t = typename J::number_integer_t;
    using number_unsigned_t = typename J::number_unsigned_t;
    using number_float_t = typename J::number_float_t;
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    BoundedBuilder(J& root, std::string_view text, const char* const& read) : root(root), text(text), read(read) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(number_integer_t value) { return Add(value); }
    bool number_unsigned(number_unsigned_t value) { return Add(value); }
    bool number_float(number_float_t value, const string_t&) { return Add(value); }
    bool string(string_t& value) { return Add(std::move(value)); }
    bool binary(binary_t& value) { return Add(J::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(J::object()); }
    bool key(string_t& name) {
        member = &(*open.back())[name];
        keys.back() = name;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(J::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string& token, const typename J::exception& e) {
        if (e.id == NUMBER_OVERFLOW) {
            // nlohmann names no position for a number too large for a double; the path does.
            error = Path() + ": number out of range: " + EscapeForLog(token);
            return false;
        }
        // what() reads "[json.exception.parse_error.101] parse error at line 1, column 9: ..."; the
        // last read token it quotes may be long and hold any bytes.
        std::string_view message = e.what();
        if (const auto end = message.find("] "); message.starts_with("[json.exception") && end != message.npos) {
            message.remove_prefix(end + 2);
        }
        error = "invalid JSON: " + EscapeForLog(message, 2 * LOG_QUOTE_MAX_BYTES);
        return false;
    }

    std::string error;

private:
    static constexpr int NUMBER_OVERFLOW = 406;   // nlohmann's out_of_range.406

    /// Where the parser is, as the record reader names fields: "c[3].hp", "(root)" at the top.
    std::string Path() const {
        std::string path;
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (open[i]->is_array()) {
                // An array holds the container open inside it as its last element; the innermost
                // one is about to take the value as its next.
                const std::size_t size = open[i]->size();
                path += "[" + std::to_string(i + 1 < open.size() ? size - 1 : size) + "]";
            } else {
                if (!path.empty()) path += ".";
                path += EscapeForLog(keys[i]);
            }
        }
        return path.empty() ? "(root)" : path;
    }

    template <class V>
    bool Add(V&& value) {
        Place(std::forward<V>(value));
        return true;
    }
    /// Puts a value where the parser is: the root, the next element of an array, or the member
    /// whose key was just read.
    template <class V>
    J* Place(V&& value) {
        if (open.empty()) {
            root = J(std::forward<V>(value));
            return &root;
        }
        J& parent = *open.back();
        if (parent.is_array()) {
            parent.emplace_back(std::forward<V>(value));
            return &parent.back();
        }
        *member = J(std::forward<V>(value));
        return member;
    }
    bool Open(J&& value) {
        if (open.size() >= static_cast<std::size_t>(JSON_MAX_DEPTH)) {
            // The bracket just read is the last character the parser took.
            const std::size_t at = static_cast<std::size_t>(read - text.data()) - 1;
            error = "nesting deeper than " + std::to_string(JSON_MAX_DEPTH) + " at " + Position(text, at);
            return false;
        }
        open.push_back(Place(std::move(value)));
        keys.emplace_back();
        return true;
    }
    bool Close() {
        open.pop_back();
        keys.pop_back();
        return true;
    }

    J& root;
    std::string_view text;
    const char* const& read;
    std::vector<J*> open;
    std::vector<string_t> keys;   // per open level: the key last read (objects only)
    J* member = nullptr;
};

template <class J>
JsonResult Parse(std::string_view text, J& out, std::size_t maxBytes) {
    if (JsonResult checked = CheckJsonText(text, maxBytes); !checked) return checked;
    J value;
    const char* read = text.data();
    BoundedBuilder<J> builder(value, text, read);
    try {
        const bool ok = J::sax_parse(TrackedChars(text.data(), &read), TrackedChars(text.data() + text.size(), &read),
                                     &builder);
        if (!ok) return {false, builder.error.empty() ? std::string("invalid JSON") : builder.error};
    } catch (const std::exception& e) {
        return {false, std::string("invalid JSON: ") + e.what()};
    }
    out = std::move(value);
    return {};
}

} // namespace

JsonResult CheckJsonText(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes) {
        return {false, "input is " + std::to_string(text.size()) + " bytes, over the limit of " + std::to_string(maxBytes)};
    }
    // Parsers take a NUL byte for the end of the text, so whatever follows one would go unread.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return {false, "invalid JSON: NUL byte at " + Position(text, nul)};
    }
    return {};
}

JsonResult ParseJson(std::string_view text, nlohmann::json& out, std::size_t maxBytes) { return Parse(text, out, maxBytes); }

JsonResult ParseJson(std::string_view text, nlohmann::ordered_json& out, std::size_t maxBytes) {
    return Parse(text, out, maxBytes);
}

std::string DumpJson(const nlohmann::ordered_json& value, int indent) {
    try {
        return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception&) {
        return "null";   // only on allocation failure: replace mode does not throw on bad UTF-8
    }
}

} // namespace engine
