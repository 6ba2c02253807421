/*
 * Holds the parts of the on-demand JSON reader that do not depend on the record's type: reading
 * numbers, checking values that are to be dropped, and settling the end of the text and the final
 * error. Failures are written into the Walk and returned as false, so a caller can stop at once.
 * Padded comes before parsing, CheckEnd after the root value is read, and Explain only once
 * something has failed.
 */
#include "engine/io/JsonOnDemand.h"

#include <cmath>

#include "engine/core/LogEscape.h"

namespace engine::ondemand_detail {

bool Walk::Syntax(simdjson::error_code code) {
    // Only when ParseJson takes the text after all: which field the walk was in says little.
    error = std::string("invalid JSON: ") + simdjson::error_message(code);
    return false;
}

bool Walk::NumberTooLarge(std::string_view token) { return Fail("number out of range: " + EscapeForLog(token)); }

// Accepts -0.5e+3 and refuses "+1", "1." and the empty string. ReadNumber uses it to tell a number
// simdjson cannot hold from broken text.
bool IsNumberToken(std::string_view t) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > from;
    };
    if (i < t.size() && t[i] == '-') ++i;
    // A leading zero stands alone: for "012" the scan stops after the 0, and the length test at
    // the end refuses it.
    if (i < t.size() && t[i] == '0') ++i;
    else if (!digits()) return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

namespace {

// simdjson's raw token can run on through the white space before the next token, which
// IsNumberToken would refuse.
std::string_view TrimmedToken(std::string_view token) {
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix(1);
    return token;
}

} // namespace

bool ReadNumber(Walk& w, od::value& v, Number& out, bool& isNumber) {
    isNumber = false;
    od::json_type type;
    if (const auto code = v.type().get(type)) {
        isNumber = true;   // the error is the text's, not the field's type
        return w.Syntax(code);
    }
    if (type != od::json_type::number) return false;
    isNumber = true;
    const std::string_view token = TrimmedToken(v.raw_json_token());
    od::number n;
    // 18446744073709551616 (2^64) fails here but is well formed, so it becomes a FLOATING value,
    // and an integer field then reports "expected integer". 1e400 turns into infinity and is
    // refused.
    if (const auto code = v.get_number().get(n)) {
        if (!IsNumberToken(token)) return w.Syntax(code);
        // A well-formed number simdjson does not take: an integer past 64 bits, which reads as a
        // double, or one past a double's range, which is refused.
        const std::string copy(token);
        char* end = nullptr;
        // strtod needs terminated text, which a view into the JSON does not give, hence the copy.
        const double d = std::strtod(copy.c_str(), &end);
        if (!std::isfinite(d)) return w.NumberTooLarge(token);
        out.kind = Number::Kind::FLOATING;
        out.d = d;
        return true;
    }
    switch (n.get_number_type()) {
    case od::number_type::signed_integer:
        out.kind = Number::Kind::SIGNED;
        out.i = n.get_int64();
        return true;
    // simdjson picks this kind only from 2^63 up; a small positive number such as 5 arrives as
    // SIGNED.
    case od::number_type::unsigned_integer:
        out.kind = Number::Kind::UNSIGNED;
        out.u = n.get_uint64();
        return true;
    case od::number_type::floating_point_number:
        out.kind = Number::Kind::FLOATING;
        out.d = n.get_double();
        return true;
    }
    return w.Syntax(simdjson::NUMBER_ERROR);
}

// The on-demand parser checks a value only when it is read, so each scalar goes through its getter
// although the result is dropped. Objects and arrays recurse through EachMember and EachElement,
// whose Enter call bounds the nesting.
bool Skip(Walk& w, od::value& v) {
    od::json_type type;
    if (const auto code = v.type().get(type)) return w.Syntax(code);
    switch (type) {
    case od::json_type::object:
        return EachMember(w, v, "expected object", KeyPath::FIELD, [&](std::string_view, od::value& value) { return Skip(w, value); });
    case od::json_type::array:
        return EachElement(w, v, "expected array", [&](std::size_t, od::value& element) { return Skip(w, element); });
    case od::json_type::number: {
        Number n;
        bool isNumber = false;
        return ReadNumber(w, v, n, isNumber);
    }
    case od::json_type::string: {
        std::string_view s;
        if (const auto code = v.get_string().get(s)) return w.Syntax(code);
        return true;
    }
    case od::json_type::boolean: {
        bool b = false;
        if (const auto code = v.get_bool().get(b)) return w.Syntax(code);
        return true;
    }
    case od::json_type::null: {
        bool isNull = false;
        if (const auto code = v.is_null().get(isNull)) return w.Syntax(code);
        // The type is judged by the first character, so a word like "nope" gets this far and has
        // to be refused here.
        return isNull || w.Syntax(simdjson::N_ATOM_ERROR);
    }
    }
    return w.Syntax(simdjson::TAPE_ERROR);
}

simdjson::padded_string Padded(std::string_view text) {
    // A UTF-8 byte order mark is no part of the value (other readers skip it too).
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // The document reads from this buffer in place, so the caller must keep it alive for the whole
    // walk.
    return simdjson::padded_string(text);
}

// Call only after the root value is read to its end; earlier, the root's own remaining tokens
// would count as extra text. `{} x` fails because a location is still found at the x.
bool CheckEnd(Walk& w) {
    const char* at = nullptr;
    // Past the root value the document has no further token unless something follows it.
    if (w.document->current_location().get(at) != simdjson::SUCCESS) return true;
    w.error = "invalid JSON: unexpected text after the value";
    return false;
}

// For `{"hp":"x"` with an integer hp, the walk stops at the wrong type, but ParseJson fails on the
// missing brace and its message wins. Moves the error out of `w`, so call it last.
JsonResult Explain(Walk& w, std::string_view text, std::size_t maxBytes) {
    nlohmann::json scratch;
    if (JsonResult parsed = ParseJson(text, scratch, maxBytes); !parsed) return parsed;
    return {false, std::move(w.error)};
}

} // namespace engine::ondemand_detail
