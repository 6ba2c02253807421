/*
 * Reads JSON values into fields described by a FieldType. Read switches on the field kind, hands
 * integers, colours and events to helpers, and calls itself for list elements and record fields,
 * extending the path as it descends. With a null destination the same walk only checks. References
 * and event calls cannot be completed from the JSON alone, so they are queued in refs and calls
 * with their location. A failure returns false and leaves its message in error, and parts read
 * before it may already have been written.
 */
#include "engine/template/detail/ValueReader.h"

#include <algorithm>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/SpriteCatalog.h"
#include "engine/io/Resources.h"

namespace engine::detail {

namespace {

// Integers are tested before numbers in general, because an integer also passes is_number. They
// are clamped to 32 bits, so 3000000000 becomes 2147483647. Null, arrays and objects give the
// empty argument, which ReadEvent rejects.
MethodArg ArgOf(const Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return static_cast<int>(std::clamp<std::int64_t>(j.get<std::int64_t>(), INT32_MIN, INT32_MAX));
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    return {};
}

} // namespace

// Returns false so that callers can record the message and leave in one statement.
bool ValueReader::Fail(std::string what) {
    error = std::move(what);
    return false;
}

// A non-null out needs room for maxCount floats. Entries past the end of a shorter array are not
// touched, so the caller's initial values serve as defaults.
bool ValueReader::Numbers(const Json& j, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        return Fail(minCount == maxCount ? "expected an array of " + std::to_string(minCount) + " numbers"
                                         : "expected an array of " + std::to_string(minCount) + " to " +
                                               std::to_string(maxCount) + " numbers");
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return Fail("expected numbers");
        if (out) out[i] = j[i].get<float>();
    }
    return true;
}

bool ValueReader::ReadInteger(const FieldType& type, const Json& j, void* dst) {
    std::int64_t v = 0;
    // Names are matched exactly. An integer is also accepted for an enum, and it is checked
    // against the field's width but not against the listed values.
    if (type.kind == FieldKind::ENUM && j.is_string()) {
        const std::string name = j.get<std::string>();
        bool found = false;
        for (const EnumName& e : type.enumNames)
            if (name == e.name) {
                v = e.value;
                found = true;
            }
        if (!found) {
            std::string names;
            for (const EnumName& e : type.enumNames) names += (names.empty() ? "" : ", ") + std::string(e.name);
            return Fail("'" + name + "' is not one of " + (names.empty() ? std::string("(no names)") : names));
        }
    } else if (j.is_number_integer()) {
        v = j.get<std::int64_t>();
    } else {
        return Fail(type.kind == FieldKind::ENUM ? "expected a name or an integer" : "expected an integer");
    }
    const int bits = type.intBytes * 8;
    // One signed byte gives -128 to 127, one unsigned byte 0 to 255. Eight-byte fields skip the
    // test, since a shift by 64 would be undefined.
    if (bits < 64) {
        const std::int64_t lo = type.intSigned ? -(std::int64_t(1) << (bits - 1)) : 0;
        const std::int64_t hi = type.intSigned ? (std::int64_t(1) << (bits - 1)) - 1 : (std::int64_t(1) << bits) - 1;
        if (v < lo || v > hi) return Fail("value out of range");
    }
    if (dst) {
        // Unsigned fields are stored through the signed type of the same size: 200 in one byte is
        // written as -56, which has the same bits and reads back as 200.
        switch (type.intBytes) {
        case 1: *static_cast<std::int8_t*>(dst) = static_cast<std::int8_t>(v); break;
        case 2: *static_cast<std::int16_t*>(dst) = static_cast<std::int16_t>(v); break;
        case 4: *static_cast<std::int32_t*>(dst) = static_cast<std::int32_t>(v); break;
        default: *static_cast<std::int64_t*>(dst) = v; break;
        }
    }
    return true;
}

bool ValueReader::ReadColor(const Json& j, void* dst) {
    Color c;
    if (j.is_string()) {
        auto parsed = Color::Parse(j.get<std::string>());
        if (!parsed) return Fail("'" + j.get<std::string>() + "' is not a colour (#RRGGBB, #RRGGBBAA or a name)");
        c = *parsed;
    } else {
        // Alpha starts at 1, so [r, g, b] gives an opaque colour.
        float v[4] = {1, 1, 1, 1};
        if (!Numbers(j, 3, 4, v)) return Fail("expected \"#RRGGBBAA\" or [r, g, b, a] in 0..1");
        c = Color(v[0], v[1], v[2], v[3]);
    }
    if (dst) *static_cast<Color*>(dst) = c;
    return true;
}

bool ValueReader::ReadEvent(const FieldType& type, const Json& j, void* dst, const std::string& path) {
    if (!j.is_array()) return Fail("expected an array of calls");
    std::vector<PersistentCall>* list = dst ? type.calls(dst) : nullptr;
    // Sized once before the loop because the queued calls keep pointers to the elements; resizing
    // the list later would leave them dangling.
    if (list) list->resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& c = j[i];
        const std::string label = "call " + std::to_string(i);
        if (!c.is_object() || !c.contains("call") || !c["call"].is_string())
            return Fail(label + ": expected {\"target\": path, \"call\": \"Type.Method\"}");
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
                return Fail(label + ": unknown key '" + it.key() + "'");
        const std::string call = c["call"].get<std::string>();
        // Splits at the last dot, so "A.B.C" is method "C" of type "A.B". ".Click" and "Button."
        // are refused because one side is empty.
        const std::size_t dot = call.rfind('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
            return Fail(label + ": '" + call + "' is not Type.Method");
        const std::string typeName = call.substr(0, dot);
        const std::string method = call.substr(dot + 1);
        const TypeInfo* ti = types ? types->Find(typeName) : nullptr;
        if (!ti) return Fail(label + ": unknown type " + typeName);
        if (!ti->methods.count(method)) return Fail(label + ": " + typeName + " declares no method " + method);
        if (c.contains("target") && !c["target"].is_string()) return Fail(label + ": target must be a path");
        const MethodArg arg = c.contains("arg") ? ArgOf(c["arg"]) : MethodArg{};
        // Tells a given but unusable argument from an absent one, which is allowed and stays
        // empty.
        if (c.contains("arg") && std::holds_alternative<std::monostate>(arg))
            return Fail(label + ": arg must be a boolean, number or string");
        // In a check-only pass the list is null, so nothing is queued. A missing target is passed
        // on as an empty path.
        if (list && calls) {
            PersistentCall& pc = (*list)[i];
            pc.method = method;
            pc.arg = arg;
            calls->push_back({&pc, c.contains("target") ? c["target"].get<std::string>() : std::string(), typeName, method,
                              arg, scope, where + path, templatePath});
        }
    }
    return true;
}

// A non-null destination must point to storage of exactly the type described, since it is cast
// without a check.
bool ValueReader::Read(const FieldType& type, const Json& j, void* dst, const std::string& path) {
    switch (type.kind) {
    case FieldKind::UNSUPPORTED: return Fail("a field of type " + type.typeName + " cannot be set from a template");
    case FieldKind::BOOL:
        if (!j.is_boolean()) return Fail("expected true or false");
        if (dst) *static_cast<bool*>(dst) = j.get<bool>();
        return true;
    case FieldKind::INT:
    case FieldKind::ENUM: return ReadInteger(type, j, dst);
    case FieldKind::FLOAT:
        if (!j.is_number()) return Fail("expected a number");
        if (dst) *static_cast<float*>(dst) = j.get<float>();
        return true;
    case FieldKind::DOUBLE:
        if (!j.is_number()) return Fail("expected a number");
        if (dst) *static_cast<double*>(dst) = j.get<double>();
        return true;
    case FieldKind::STRING:
        if (!j.is_string()) return Fail("expected a string");
        if (dst) *static_cast<std::string*>(dst) = j.get<std::string>();
        return true;
    case FieldKind::ASSET: {
        if (!j.is_string()) return Fail("expected a name");
        const std::string name = j.get<std::string>();
        // An unknown asset name is a warning and not a failure, and is looked up only in the check
        // pass, so writing the value does not repeat it.
        if (!dst && !name.empty()) {
            if (type.assetKind == AssetKind::SPRITE && sprites && !sprites->Exists(name) && warnings)
                warnings->push_back("sprite '" + name + "' is not in sprites/manifest.json");
            if (type.assetKind == AssetKind::TEMPLATE && resources && !resources->Exists(name) && warnings)
                warnings->push_back("template '" + name + "' does not exist");
        }
        if (dst) static_cast<AssetName<AssetKind::SPRITE>*>(dst)->MutableStr() = name;   // same layout for every kind
        return true;
    }
    case FieldKind::VEC2: {
        float v[2] = {};
        if (!Numbers(j, 2, 2, v)) return false;
        if (dst) *static_cast<glm::vec2*>(dst) = {v[0], v[1]};
        return true;
    }
    case FieldKind::VEC3: {
        float v[3] = {};
        // Two numbers are enough; z then stays 0.
        if (!Numbers(j, 2, 3, v)) return false;
        if (dst) *static_cast<glm::vec3*>(dst) = {v[0], v[1], v[2]};
        return true;
    }
    case FieldKind::VEC4: {
        float v[4] = {};
        if (!Numbers(j, 4, 4, v)) return false;
        if (dst) *static_cast<glm::vec4*>(dst) = {v[0], v[1], v[2], v[3]};
        return true;
    }
    case FieldKind::QUAT: {
        float v[4] = {};
        if (!Numbers(j, 3, 4, v)) return false;
        if (dst) {
            // Three numbers are angles in degrees about x, y and z; the product turns about z
            // first, then x, then y. Four numbers are x, y, z, w, while the glm constructor takes
            // w first, so [0, 0, 0, 1] is the identity.
            if (j.size() == 3) {
                const glm::vec3 r = glm::radians(glm::vec3(v[0], v[1], v[2]));
                *static_cast<glm::quat*>(dst) = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                                               glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                                               glm::angleAxis(r.z, glm::vec3(0, 0, 1));
            } else {
                *static_cast<glm::quat*>(dst) = glm::quat(v[3], v[0], v[1], v[2]);
            }
        }
        return true;
    }
    case FieldKind::COLOR: return ReadColor(j, dst);
    case FieldKind::REF: {
        // Null is valid and leaves the destination as it is.
        if (j.is_null()) return true;
        if (!j.is_string()) return Fail("expected a path from the template root");
        // The reference itself is not written here. The queued entry holds its address, so the
        // object must stay in place until the entry is used.
        if (dst && refs) refs->push_back({dst, &type, j.get<std::string>(), scope, where + path, templatePath});
        return true;
    }
    case FieldKind::LIST: {
        if (!j.is_array()) return Fail("expected an array");
        // Resized before element addresses are taken, because nested references and calls may
        // queue them.
        if (dst) type.listResize(dst, j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            void* element = dst ? type.listAt(dst, i) : nullptr;
            // The index is put before the inner message: a bad third element of a top-level list
            // reads "[2]: expected a number".
            if (!Read(*type.element, j[i], element, path + "[" + std::to_string(i) + "]"))
                return Fail(path + "[" + std::to_string(i) + "]: " + error);
        }
        return true;
    }
    case FieldKind::RECORD: {
        if (!j.is_object()) return Fail("expected an object");
        // Walks the keys given, not the fields declared, so fields that are not mentioned keep
        // their current values. An unknown key fails the whole record.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* field = nullptr;
            for (const FieldInfo& f : type.fields)
                if (f.name == it.key()) field = &f;
            if (!field) return Fail("unknown key '" + it.key() + "' in " + type.typeName);
            if (!Read(*field->type, it.value(), dst ? field->Address(dst) : nullptr, path + "." + it.key()))
                return Fail(it.key() + ": " + error);
        }
        return true;
    }
    case FieldKind::EVENT: return ReadEvent(type, j, dst, path);
    }
    // Reached only by a kind that no case above handles.
    return Fail("unknown field kind");
}

} // namespace engine::detail
