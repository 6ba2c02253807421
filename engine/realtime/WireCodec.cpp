/*
 * Turns messages and parameter objects into MessagePack bytes and back. Encoding appends to a
 * string through `Encoder`; decoding first parses the bytes into a flat list of nodes, then walks
 * it with `Decoder` and one index that moves forward. Both sides keep the same field order, field
 * counts and limits, so a change to one needs the same change to the other. The encode and decode
 * functions work on local results and replace the caller's output only on success. A frame is a
 * body with a length header in front; decoding takes the body alone.
 */
#include "engine/realtime/WireCodec.h"

#include <cstring>
#include <unordered_set>

#include "engine/core/TextHelper.h"
#include "engine/realtime/detail/MsgPackTree.h"
#include "engine/realtime/detail/MsgPackWriter.h"

namespace engine::realtime {

// The names go into the decoder's error texts. They are literals, so the pointer stays valid for
// good. A value outside the enum falls out of the switch and gives "unknown".
const char* MessageKindName(MessageKind kind) {
    switch (kind) {
    case MessageKind::HANDSHAKE: return "handshake";
    case MessageKind::HANDSHAKE_OK: return "handshake answer";
    case MessageKind::LOGIN: return "login";
    case MessageKind::LOGIN_OK: return "login answer";
    case MessageKind::LOGIN_ERROR: return "login error";
    case MessageKind::EXTENSION_REQUEST: return "extension request";
    case MessageKind::EXTENSION_RESPONSE: return "extension response";
    case MessageKind::MODERATOR_MESSAGE: return "moderator message";
    case MessageKind::PING: return "ping";
    case MessageKind::PONG: return "pong";
    case MessageKind::DISCONNECT: return "disconnect";
    case MessageKind::RESUME: return "resume";
    case MessageKind::RESUME_OK: return "resume answer";
    case MessageKind::ACK: return "acknowledgement";
    }
    return "unknown";
}

namespace wire {

namespace {

using detail::MpNode;
using detail::MsgPackWriter;

// Joins an error's subject and what is wrong with it. Out of line: g++ 12 inlining the string
// concatenation at -O1 with sanitizers reports bounds errors that are not there.
[[gnu::noinline]] std::string Join(const char* what, std::string_view rest) {
    std::string out(what);
    out.append(rest);
    return out;
}

// Writes one message or parameter object to the string it is given, checking each text as it goes.
// A failed check returns false at once and leaves what was already written in the string, so
// callers hand in a string of their own and discard it on failure. Both referenced strings must
// outlive the encoder.
class Encoder {
public:
    Encoder(std::string& out, std::string& error) : w(out), error(error) {}

    // The limit counts bytes, not characters: 128 letters of two bytes each make 256 bytes and are
    // refused. The checks come before `Text` writes anything.
    bool Name(std::string_view s, const char* what, bool allowEmpty) {
        if (!allowEmpty && s.empty()) return Fail(what, " is empty");
        if (s.size() > MAX_NAME_BYTES) return Fail(what, " is longer than 255 bytes");
        return Text(s, what);
    }
    bool Text(std::string_view s, const char* what) {
        if (!text::IsValidUtf8(s)) return Fail(what, " is not valid UTF-8");
        w.Str(s);
        return true;
    }

    // An object becomes an array of entries, each an array of key, type code and value: a single
    // INT entry "a" = 5 gives [["a", code, 5]]. `depth` is 1 for the outermost object and is
    // tested before anything is written, which also bounds the recursion between `Object` and
    // `Value`.
    bool Object(const ParamObject& obj, int depth) {
        if (depth > MAX_PARAM_DEPTH) return Fail("parameters nest deeper than 32 levels");
        w.ArrayHeader(static_cast<std::uint32_t>(obj.Size()));
        for (const auto& e : obj.Entries()) {
            w.ArrayHeader(3);
            if (!Name(e.key, "a parameter key", false)) return false;
            w.Uint(static_cast<std::uint8_t>(TypeOf(e.value)));
            if (!Value(e.value, depth)) return false;
        }
        return true;
    }

    // Writes the value alone; the caller has written its type code just before. The code keeps
    // apart types that look alike on the wire: INT and LONG both go through `Int`, so only the
    // code tells whether a 5 is a 32-bit or a 64-bit value.
    bool Value(const ParamValue& v, int depth) {
        switch (TypeOf(v)) {
        case ParamType::BOOL: w.Bool(std::get<bool>(v)); return true;
        case ParamType::INT: w.Int(std::get<std::int32_t>(v)); return true;
        case ParamType::LONG: w.Int(std::get<std::int64_t>(v)); return true;
        case ParamType::FLOAT: w.Float32(std::get<float>(v)); return true;
        case ParamType::DOUBLE: w.Float64(std::get<double>(v)); return true;
        case ParamType::UTF_STRING: return Text(std::get<std::string>(v), "a text value");
        case ParamType::OBJECT: return Object(std::get<detail::Box<ParamObject>>(v).Get(), depth + 1);
        case ParamType::ARRAY: {
            // A mixed array counts as a level like an object but does not pass through `Object`,
            // so it tests the depth itself. With the parameters at level 1, an array in them is
            // level 2 and an object in that array level 3.
            if (depth + 1 > MAX_PARAM_DEPTH) return Fail("parameters nest deeper than 32 levels");
            const auto& elements = std::get<detail::Box<ParamArray>>(v).Get().Elements();
            w.ArrayHeader(static_cast<std::uint32_t>(elements.size()));
            for (const ParamValue& e : elements) {
                w.ArrayHeader(2);
                w.Uint(static_cast<std::uint8_t>(TypeOf(e)));
                if (!Value(e, depth + 1)) return false;
            }
            return true;
        }
        // Typed arrays carry the element type in the array's own code, so their elements are
        // written bare, without the code and value pair of a mixed array.
        case ParamType::BOOL_ARRAY: {
            const auto& a = std::get<std::vector<bool>>(v);
            w.ArrayHeader(static_cast<std::uint32_t>(a.size()));
            for (bool b : a) w.Bool(b);
            return true;
        }
        case ParamType::INT_ARRAY: {
            const auto& a = std::get<std::vector<std::int32_t>>(v);
            w.ArrayHeader(static_cast<std::uint32_t>(a.size()));
            for (std::int32_t x : a) w.Int(x);
            return true;
        }
        case ParamType::LONG_ARRAY: {
            const auto& a = std::get<std::vector<std::int64_t>>(v);
            w.ArrayHeader(static_cast<std::uint32_t>(a.size()));
            for (std::int64_t x : a) w.Int(x);
            return true;
        }
        case ParamType::FLOAT_ARRAY: {
            const auto& a = std::get<std::vector<float>>(v);
            w.ArrayHeader(static_cast<std::uint32_t>(a.size()));
            for (float x : a) w.Float32(x);
            return true;
        }
        case ParamType::DOUBLE_ARRAY: {
            const auto& a = std::get<std::vector<double>>(v);
            w.ArrayHeader(static_cast<std::uint32_t>(a.size()));
            for (double x : a) w.Float64(x);
            return true;
        }
        case ParamType::UTF_STRING_ARRAY: {
            const auto& a = std::get<std::vector<std::string>>(v);
            w.ArrayHeader(static_cast<std::uint32_t>(a.size()));
            for (const std::string& s : a)
                if (!Text(s, "a text in a text array")) return false;
            return true;
        }
        // Bytes go out as one binary string, not as an array of numbers; the decoder accepts only
        // that form.
        case ParamType::BYTE_ARRAY: {
            const auto& a = std::get<std::vector<std::uint8_t>>(v);
            w.Bin(std::string_view(reinterpret_cast<const char*>(a.data()), a.size()));
            return true;
        }
        }
        return Fail("unknown value type");
    }

    // Each case writes the array header first, then its fields. The count passed to `head`
    // includes the kind and the sequence number: the 4 of a HANDSHAKE is kind, sequence number,
    // protocol version and zone. A count that differs from the writes after it would spoil the
    // body, and `Decoder::Message` expects the same counts.
    bool Message(const realtime::Message& m) {
        const auto kind = static_cast<std::uint8_t>(m.kind);
        auto head = [&](std::uint32_t count, bool sequenced) {
            w.ArrayHeader(count);
            w.Uint(kind);
            // Unsequenced kinds send 0 whatever `m.seq` holds, because the decoder refuses them
            // with any other number.
            w.Uint(sequenced ? m.seq : 0);
        };
        auto token = [&] { w.Bin(std::string_view(reinterpret_cast<const char*>(m.token.data()), m.token.size())); };
        switch (m.kind) {
        case MessageKind::HANDSHAKE:
            head(4, false);
            w.Uint(m.protocolVersion);
            return Name(m.zone, "the zone", true);
        case MessageKind::HANDSHAKE_OK:
            head(3, false);
            return Name(m.sessionKey, "the session key", false);
        case MessageKind::LOGIN:
            head(6, false);
            // The `&&` chain is the wire order as well as the error check: swapping two calls
            // changes the format, and the first failure stops the rest.
            return Name(m.userName, "the user name", true) && Text(m.password, "the password") &&
                   Name(m.zone, "the zone", true) && Object(m.params, 1);
        case MessageKind::LOGIN_OK:
            head(6, false);
            w.Int(m.userId);
            if (!Name(m.userName, "the user name", true) || !Object(m.params, 1)) return false;
            token();
            return true;
        case MessageKind::LOGIN_ERROR:
            head(4, false);
            w.Int(m.errorCode);
            return Text(m.errorMessage, "the error message");
        case MessageKind::EXTENSION_REQUEST:
            head(5, true);
            w.Uint(m.ack);
            return Name(m.cmd, "the command", false) && Object(m.params, 1);
        case MessageKind::EXTENSION_RESPONSE:
            head(4, true);
            return Name(m.cmd, "the command", false) && Object(m.params, 1);
        case MessageKind::MODERATOR_MESSAGE:
            head(5, true);
            return Name(m.sender, "the sender", true) && Text(m.message, "the message") && Object(m.params, 1);
        case MessageKind::PING:
            head(4, true);
            w.Uint(m.ack);
            w.Uint(m.pingId);
            return true;
        case MessageKind::PONG:
            head(3, true);
            w.Uint(m.pingId);
            return true;
        case MessageKind::DISCONNECT:
            head(4, true);
            return Name(m.reason, "the reason", false) && Text(m.detail, "the detail");
        case MessageKind::RESUME:
        case MessageKind::RESUME_OK:
            head(4, false);
            token();
            w.Uint(m.lastSeq);
            return true;
        case MessageKind::ACK:
            head(3, true);
            w.Uint(m.ack);
            return true;
        }
        return Fail("unknown message kind");
    }

private:
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
    bool Fail(const char* what, std::string_view rest) { return Fail(Join(what, rest)); }

    MsgPackWriter w;
    std::string& error;
};

// Reads values from the parsed nodes, which lie in one list with an array's elements right after
// the array's own node. One index passes through all readers, so each must leave it on the next
// value. Node access has no bounds check of its own: it relies on the element counts of the
// arrays, which are tested or counted through before their elements are read.
class Decoder {
public:
    Decoder(const std::vector<MpNode>& nodes, std::string& error) : n(nodes), error(error) {}

    // Where the elements of a mixed array go (one type for every level, so nesting does not
    // make new instantiations).
    struct AddTo {
        ParamArray* array;
        template <class V>
        void operator()(V&& v) const {
            array->Add(ParamValue(std::forward<V>(v)));
        }
    };

    // Each reader takes the value at `i` and moves `i` past it.
    bool Array(std::uint32_t& i, std::uint32_t count, const char* what) {
        if (n[i].type != MpNode::ARRAY) return Fail(what, " is not an array");
        if (n[i].size != count)
            return Fail(what, " has " + std::to_string(n[i].size) + " elements, not " + std::to_string(count));
        ++i;
        return true;
    }
    bool Uint(std::uint32_t& i, std::uint64_t max, std::uint64_t& out, const char* what) {
        if (n[i].type != MpNode::UINT) return Fail(what, " is not an unsigned integer");
        if (n[i].u > max) return Fail(what, " is out of range");
        out = n[i++].u;
        return true;
    }
    // Integers arrive as two node types. UINT ones are compared with `max` while still unsigned,
    // since 2^63 cast first would turn negative and slip under the limit; NINT ones are compared
    // with `min` only. `max` itself is cast to unsigned, so it must not be negative.
    bool Int(std::uint32_t& i, std::int64_t min, std::int64_t max, std::int64_t& out, const char* what) {
        const MpNode& x = n[i];
        if (x.type == MpNode::UINT) {
            if (x.u > static_cast<std::uint64_t>(max)) return Fail(what, " is out of range");
            out = static_cast<std::int64_t>(x.u);
        } else if (x.type == MpNode::NINT) {
            if (x.i < min) return Fail(what, " is out of range");
            out = x.i;
        } else {
            return Fail(what, " is not an integer");
        }
        ++i;
        return true;
    }
    bool Int32(std::uint32_t& i, std::int32_t& out, const char* what) {
        std::int64_t v = 0;
        if (!Int(i, INT32_MIN, INT32_MAX, v, what)) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    bool Text(std::uint32_t& i, std::string& out, const char* what) {
        if (n[i].type != MpNode::STR) return Fail(what, " is not a text");
        const std::string_view s = n[i].Text();
        if (!text::IsValidUtf8(s)) return Fail(what, " is not valid UTF-8");
        out.assign(s);
        ++i;
        return true;
    }
    bool Name(std::uint32_t& i, std::string& out, const char* what, bool allowEmpty) {
        if (n[i].type == MpNode::STR) {
            if (!allowEmpty && n[i].size == 0) return Fail(what, " is empty");
            if (n[i].size > MAX_NAME_BYTES) return Fail(what, " is longer than 255 bytes");
        }
        return Text(i, out, what);
    }
    bool Token(std::uint32_t& i, ResumeToken& out) {
        // The size is compared with the destination before the copy, so `memcpy` fills the token
        // exactly.
        if (n[i].type != MpNode::BIN || n[i].size != out.size()) return Fail("the resume token is not 16 bytes");
        std::memcpy(out.data(), n[i].p, out.size());
        ++i;
        return true;
    }

    // Reads an array of entries, starting on the array's node and ending after its last entry. An
    // empty array gives an empty object. `out` is replaced only when every entry is good. The
    // depth is tested first, so deep nesting ends with an error instead of further recursion.
    bool Object(std::uint32_t& i, ParamObject& out, int depth, const char* what) {
        if (depth > MAX_PARAM_DEPTH) return Fail("parameters nest deeper than 32 levels");
        if (n[i].type != MpNode::ARRAY) return Fail(what, " is not a parameter object");
        const std::uint32_t count = n[i].size;
        ++i;
        // Keys seen so far: a linear scan for small objects, a set once they grow.
        std::unordered_set<std::string_view> seen;
        std::vector<ParamObject::Entry> entries;
        entries.reserve(count);   // each entry took at least four bytes of the body
        for (std::uint32_t k = 0; k < count; ++k) {
            if (!Array(i, 3, "a parameter entry")) return false;
            if (n[i].type != MpNode::STR) return Fail("a parameter key is not a text");
            const std::string_view key = n[i].Text();
            if (key.empty()) return Fail("a parameter key is empty");
            if (key.size() > MAX_NAME_BYTES) return Fail("a parameter key is longer than 255 bytes");
            if (!text::IsValidUtf8(key)) return Fail("a parameter key is not valid UTF-8");
            ++i;
            bool duplicate = false;
            // The choice rests on the announced count, not on how many entries have been read, so
            // one object uses one method throughout: with 16 entries the last key is compared with
            // 15 others, with 17 the set is used from the first key on.
            if (count <= 16) {
                for (const auto& e : entries) duplicate = duplicate || e.key == key;
            } else {
                // `insert` gives false in `second` when the key is there already. The set holds
                // views of the nodes' text, so no key is copied for it.
                duplicate = !seen.insert(key).second;
            }
            if (duplicate) return Fail("the key \"" + text::SanitizeUtf8(key) + "\" appears twice");
            std::uint64_t code = 0;
            if (n[i].type != MpNode::UINT) return Fail("the type code of \"" + text::SanitizeUtf8(key) + "\" is not an unsigned integer");
            code = n[i++].u;
            // Built in place: the key and the value go straight into their entry.
            if (!Value(i, code, [&](auto&& v) { entries.emplace_back(std::string(key), std::forward<decltype(v)>(v)); }, depth, key))
                return false;
        }
        out = detail::MakeParamObject(std::move(entries));
        return true;
    }

    // `key` names the value in error messages only; they are built when decoding fails.
    // Decodes the value at `i` and hands it to `put` as its own type, which builds the value in
    // its final place (an entry's variant) without a move or a visit of the variant.
    template <class Put>
    bool Value(std::uint32_t& i, std::uint64_t code, Put&& put, int depth, std::string_view key) {
        auto bad = [&](const char* what) { return Fail("the value of \"" + text::SanitizeUtf8(key) + "\" " + what); };
        // Tested at 64 bits before the cast, so the switch below gets only codes inside the known
        // range; a cast first could turn 257 into 1 if the enum is one byte wide.
        if (code < PARAM_TYPE_FIRST || code > PARAM_TYPE_LAST)
            return Fail("the type code " + std::to_string(code) + " of \"" + text::SanitizeUtf8(key) + "\" is unknown");
        const auto type = static_cast<ParamType>(code);
        // `x` is bound to this value's own node and does not follow `i`, so elements are read
        // through `n[i]`.
        const MpNode& x = n[i];
        // Says only whether the number fits, without an error text, so the caller can name the
        // width it wanted. For INT, 2147483647 fits and 2147483648 does not; for LONG, unsigned
        // values from 2^63 up are refused.
        auto intIn = [&](const MpNode& v, std::int64_t min, std::int64_t max, std::int64_t& result) {
            if (v.type == MpNode::UINT) {
                if (v.u > static_cast<std::uint64_t>(max)) return false;
                result = static_cast<std::int64_t>(v.u);
                return true;
            }
            if (v.type == MpNode::NINT) {
                if (v.i < min) return false;
                result = v.i;
                return true;
            }
            return false;
        };
        // Typed arrays: an array node whose elements each pass `take`.
        auto typed = [&](auto& vec, auto take, const char* what) {
            if (x.type != MpNode::ARRAY) return bad("is not an array");
            const std::uint32_t count = x.size;
            ++i;
            vec.reserve(count);
            for (std::uint32_t k = 0; k < count; ++k) {
                if (!take(n[i], vec)) return bad(what);
                ++i;
            }
            return true;
        };
        switch (type) {
        case ParamType::BOOL:
            if (x.type != MpNode::BOOL) return bad("is not a bool");
            put(bool(x.b));
            ++i;
            return true;
        case ParamType::INT: {
            std::int64_t v = 0;
            if (!intIn(x, INT32_MIN, INT32_MAX, v)) return bad("is not a 32-bit integer");
            put(static_cast<std::int32_t>(v));
            ++i;
            return true;
        }
        case ParamType::LONG: {
            std::int64_t v = 0;
            if (!intIn(x, INT64_MIN, INT64_MAX, v)) return bad("is not a 64-bit integer");
            put(std::int64_t(v));
            ++i;
            return true;
        }
        case ParamType::FLOAT:
            // There is no conversion between the float types: a FLOAT sent as a float64 is
            // refused, even if the number would fit.
            if (x.type != MpNode::FLOAT32) return bad("is not a float32");
            put(float(x.f));
            ++i;
            return true;
        case ParamType::DOUBLE:
            if (x.type != MpNode::FLOAT64) return bad("is not a float64");
            put(double(x.d));
            ++i;
            return true;
        case ParamType::UTF_STRING:
            if (x.type != MpNode::STR) return bad("is not a text");
            if (!text::IsValidUtf8(x.Text())) return bad("is not valid UTF-8");
            put(std::string(x.Text()));
            ++i;
            return true;
        case ParamType::OBJECT: {
            // Checked here as well as in `Object`, so the error can name the key. The index is not
            // moved, because `Object` steps over the array node itself.
            if (x.type != MpNode::ARRAY) return bad("is not a parameter object");
            ParamObject o;
            if (!Object(i, o, depth + 1, "an object")) return false;
            put(detail::Box<ParamObject>(std::move(o)));
            return true;
        }
        case ParamType::ARRAY: {
            if (depth + 1 > MAX_PARAM_DEPTH) return Fail("parameters nest deeper than 32 levels");
            if (x.type != MpNode::ARRAY) return bad("is not an array");
            const std::uint32_t count = x.size;
            ++i;
            ParamArray a;
            for (std::uint32_t k = 0; k < count; ++k) {
                if (n[i].type != MpNode::ARRAY || n[i].size != 2) return bad("has an element that is not a [code, value] pair");
                ++i;
                if (n[i].type != MpNode::UINT) return bad("has an element whose type code is not an unsigned integer");
                const std::uint64_t elementCode = n[i++].u;
                // Elements have no key of their own, so an error in one names the key of the entry
                // that holds the array.
                if (!Value(i, elementCode, AddTo{&a}, depth + 1, key)) return false;
            }
            put(detail::Box<ParamArray>(std::move(a)));
            return true;
        }
        case ParamType::BOOL_ARRAY: {
            std::vector<bool> a;
            if (!typed(a, [](const MpNode& v, std::vector<bool>& to) {
                    if (v.type != MpNode::BOOL) return false;
                    to.push_back(v.b);
                    return true;
                }, "has an element that is not a bool"))
                return false;
            put(std::move(a));
            return true;
        }
        case ParamType::INT_ARRAY: {
            std::vector<std::int32_t> a;
            if (!typed(a, [&](const MpNode& v, std::vector<std::int32_t>& to) {
                    std::int64_t r = 0;
                    if (!intIn(v, INT32_MIN, INT32_MAX, r)) return false;
                    to.push_back(static_cast<std::int32_t>(r));
                    return true;
                }, "has an element that is not a 32-bit integer"))
                return false;
            put(std::move(a));
            return true;
        }
        case ParamType::LONG_ARRAY: {
            std::vector<std::int64_t> a;
            if (!typed(a, [&](const MpNode& v, std::vector<std::int64_t>& to) {
                    std::int64_t r = 0;
                    if (!intIn(v, INT64_MIN, INT64_MAX, r)) return false;
                    to.push_back(r);
                    return true;
                }, "has an element that is not a 64-bit integer"))
                return false;
            put(std::move(a));
            return true;
        }
        case ParamType::FLOAT_ARRAY: {
            std::vector<float> a;
            if (!typed(a, [](const MpNode& v, std::vector<float>& to) {
                    if (v.type != MpNode::FLOAT32) return false;
                    to.push_back(v.f);
                    return true;
                }, "has an element that is not a float32"))
                return false;
            put(std::move(a));
            return true;
        }
        case ParamType::DOUBLE_ARRAY: {
            std::vector<double> a;
            if (!typed(a, [](const MpNode& v, std::vector<double>& to) {
                    if (v.type != MpNode::FLOAT64) return false;
                    to.push_back(v.d);
                    return true;
                }, "has an element that is not a float64"))
                return false;
            put(std::move(a));
            return true;
        }
        case ParamType::UTF_STRING_ARRAY: {
            std::vector<std::string> a;
            if (!typed(a, [](const MpNode& v, std::vector<std::string>& to) {
                    if (v.type != MpNode::STR || !text::IsValidUtf8(v.Text())) return false;
                    to.emplace_back(v.Text());
                    return true;
                }, "has an element that is not a valid UTF-8 text"))
                return false;
            put(std::move(a));
            return true;
        }
        case ParamType::BYTE_ARRAY: {
            if (x.type != MpNode::BIN) return bad("is not a byte string");
            const auto* p = reinterpret_cast<const std::uint8_t*>(x.p);
            put(std::vector<std::uint8_t>(p, p + x.size));
            ++i;
            return true;
        }
        }
        return Fail("unknown type code");
    }

    // The first node is the body's array; kind and sequence number follow as nodes 1 and 2, which
    // is why a size below 2 is refused before either is read. The kind then decides which fields
    // must follow. They are written into `m` as they are read, so after a failure `m` may be
    // partly filled and must be dropped.
    bool Message(realtime::Message& m) {
        std::uint32_t i = 0;
        if (n[0].type != MpNode::ARRAY) return Fail("the body is not an array");
        if (n[0].size < 2) return Fail("the body has no kind and sequence number");
        const std::uint32_t count = n[0].size;
        i = 1;
        std::uint64_t kind = 0;
        if (!Uint(i, 255, kind, "the message kind")) return false;
        if (kind < MESSAGE_KIND_FIRST || kind > MESSAGE_KIND_LAST) return Fail("unknown message kind " + std::to_string(kind));
        m.kind = static_cast<MessageKind>(kind);
        // Error texts are built only when something is wrong.
        const char* what = MessageKindName(m.kind);
        if (!Uint(i, UINT64_MAX, m.seq, "the sequence number")) return false;
        // Runs before the fields are read, because it shows that their nodes exist. `fields`
        // counts the kind and the sequence number too: the 3 of a PONG leaves one field, the ping
        // id.
        auto expect = [&](std::uint32_t fields) {
            if (count == fields) return true;
            return Fail(Join("a ", what) + " has " + std::to_string(count) + " fields, not " + std::to_string(fields));
        };
        // Kinds outside the numbering must carry 0, which is what the encoder writes for them.
        auto unsequenced = [&] { return m.seq == 0 || Fail(Join("a ", what) + " carries a sequence number"); };
        std::uint64_t u = 0;
        switch (m.kind) {
        case MessageKind::HANDSHAKE:
            if (!expect(4) || !unsequenced() || !Uint(i, UINT32_MAX, u, "the protocol version")) return false;
            m.protocolVersion = static_cast<std::uint32_t>(u);
            return Name(i, m.zone, "the zone", true);
        case MessageKind::HANDSHAKE_OK:
            return expect(3) && unsequenced() && Name(i, m.sessionKey, "the session key", false);
        case MessageKind::LOGIN:
            // The calls run left to right and each moves `i`, so their order must be the
            // encoder's.
            return expect(6) && unsequenced() && Name(i, m.userName, "the user name", true) &&
                   Text(i, m.password, "the password") && Name(i, m.zone, "the zone", true) &&
                   Object(i, m.params, 1, "the login parameters");
        case MessageKind::LOGIN_OK:
            return expect(6) && unsequenced() && Int32(i, m.userId, "the user id") &&
                   Name(i, m.userName, "the user name", true) && Object(i, m.params, 1, "the login parameters") &&
                   Token(i, m.token);
        case MessageKind::LOGIN_ERROR:
            return expect(4) && unsequenced() && Int32(i, m.errorCode, "the error code") &&
                   Text(i, m.errorMessage, "the error message");
        case MessageKind::EXTENSION_REQUEST:
            return expect(5) && Uint(i, UINT64_MAX, m.ack, "the acknowledgement") &&
                   Name(i, m.cmd, "the command", false) && Object(i, m.params, 1, "the parameters");
        case MessageKind::EXTENSION_RESPONSE:
            return expect(4) && Name(i, m.cmd, "the command", false) && Object(i, m.params, 1, "the parameters");
        case MessageKind::MODERATOR_MESSAGE:
            return expect(5) && Name(i, m.sender, "the sender", true) && Text(i, m.message, "the message") &&
                   Object(i, m.params, 1, "the parameters");
        case MessageKind::PING:
            if (!expect(4) || !Uint(i, UINT64_MAX, m.ack, "the acknowledgement") || !Uint(i, UINT32_MAX, u, "the ping id"))
                return false;
            m.pingId = static_cast<std::uint32_t>(u);
            return true;
        case MessageKind::PONG:
            if (!expect(3) || !Uint(i, UINT32_MAX, u, "the ping id")) return false;
            m.pingId = static_cast<std::uint32_t>(u);
            return true;
        case MessageKind::DISCONNECT:
            return expect(4) && Name(i, m.reason, "the reason", false) && Text(i, m.detail, "the detail");
        case MessageKind::RESUME:
        case MessageKind::RESUME_OK:
            return expect(4) && unsequenced() && Token(i, m.token) && Uint(i, UINT64_MAX, m.lastSeq, "the sequence number");
        case MessageKind::ACK:
            return expect(3) && Uint(i, UINT64_MAX, m.ack, "the acknowledgement");
        }
        return Fail("unknown message kind");
    }

private:
    bool Fail(std::string why) {
        // The first error stays: text already in `error` is not overwritten, so a later, more
        // general message cannot hide the precise one.
        if (error.empty()) error = std::move(why);
        return false;
    }
    bool Fail(const char* what, std::string_view rest) { return Fail(Join(what, rest)); }

    const std::vector<MpNode>& n;
    std::string& error;
};

// The node tree of one decode, in storage kept by the thread between decodes (the client decodes
// on the main thread, the server on its own), so a decode does not allocate it. Storage grown
// by a large body is given back afterwards.
class NodeScratch {
public:
    static constexpr std::size_t KEPT_NODES = 4096;
    // Moving the kept vector out leaves the thread's slot empty, so a second scratch alive on the
    // same thread would start without storage and not share nodes.
    NodeScratch() : nodes(Take()) {}
    ~NodeScratch() {
        nodes.clear();
        // `clear` keeps the capacity, so a new vector is what gives the memory back. A capacity of
        // 4096 nodes is still kept, one of 5000 is released.
        if (nodes.capacity() > KEPT_NODES) nodes = std::vector<MpNode>();
        Kept() = std::move(nodes);
    }
    NodeScratch(const NodeScratch&) = delete;
    NodeScratch& operator=(const NodeScratch&) = delete;
    std::vector<MpNode> nodes;

private:
    static std::vector<MpNode>& Kept() {
        thread_local std::vector<MpNode> kept;
        return kept;
    }
    static std::vector<MpNode> Take() { return std::move(Kept()); }
};

} // namespace

// Big-endian: the bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258. Each byte is widened to unsigned 32
// bits before the shift, since a first byte of 128 or more shifted by 24 would not fit a signed
// 32-bit int. The caller must have four bytes ready.
std::uint32_t ReadFrameLength(const std::uint8_t* header) {
    return (std::uint32_t(header[0]) << 24) | (std::uint32_t(header[1]) << 16) | (std::uint32_t(header[2]) << 8) |
           std::uint32_t(header[3]);
}

// Reverse of `ReadFrameLength`: 258 is written as 0, 0, 1, 2. The casts keep the low eight bits of
// each shifted value.
void WriteFrameLength(std::uint32_t length, std::uint8_t* header) {
    header[0] = static_cast<std::uint8_t>(length >> 24);
    header[1] = static_cast<std::uint8_t>(length >> 16);
    header[2] = static_cast<std::uint8_t>(length >> 8);
    header[3] = static_cast<std::uint8_t>(length);
}

// `out` keeps its old content on failure, while `error` is cleared at the start and so is empty
// after a success.
bool EncodeBody(const Message& message, std::string& out, std::string& error) {
    std::string body;
    error.clear();
    Encoder e(body, error);
    if (!e.Message(message)) return false;
    out = std::move(body);
    return true;
}

bool EncodeFrame(const Message& message, std::string& out, std::string& error) {
    // Room for the header is put in first and the body is written behind it, so the length can be
    // filled in later without moving the body.
    std::string frame(FRAME_HEADER_BYTES, '\0');
    error.clear();
    Encoder e(frame, error);
    if (!e.Message(message)) return false;
    const std::size_t bodySize = frame.size() - FRAME_HEADER_BYTES;
    // Tested before the cast, which would otherwise cut the size to its low 32 bits and announce
    // too short a body.
    if (bodySize > UINT32_MAX) {
        error = "the message is too large for a frame";
        return false;
    }
    WriteFrameLength(static_cast<std::uint32_t>(bodySize), reinterpret_cast<std::uint8_t*>(frame.data()));
    out = std::move(frame);
    return true;
}

// `scratch` is declared first and so destroyed last: its nodes go back to the thread after the
// decoder that refers to them is gone, on the error returns too. `m` is local, so a body refused
// halfway leaves `out` untouched.
bool DecodeBody(const std::uint8_t* data, std::size_t size, Message& out, std::string& error) {
    NodeScratch scratch;
    std::vector<MpNode>& nodes = scratch.nodes;
    if (!detail::ParseMsgPack(data, size, nodes, error)) return false;
    Message m;
    Decoder d(nodes, error);
    if (!d.Message(m)) return false;
    out = std::move(m);
    return true;
}

// Gives the same bytes a message carries in its parameters field, without a frame or a message
// around them. The nesting starts at 1, as it does there, so both accept the same depth.
bool EncodeParams(const ParamObject& params, std::string& out, std::string& error) {
    std::string body;
    error.clear();
    Encoder e(body, error);
    if (!e.Object(params, 1)) return false;
    out = std::move(body);
    return true;
}

// There is no kind or sequence number here: the first node must be the object's own array.
// `Object` starts on it and checks its type.
bool DecodeParams(const std::uint8_t* data, std::size_t size, ParamObject& out, std::string& error) {
    NodeScratch scratch;
    std::vector<MpNode>& nodes = scratch.nodes;
    if (!detail::ParseMsgPack(data, size, nodes, error)) return false;
    ParamObject result;
    Decoder d(nodes, error);
    std::uint32_t i = 0;
    if (!d.Object(i, result, 1, "the body")) return false;
    out = std::move(result);
    return true;
}

} // namespace wire

} // namespace engine::realtime
