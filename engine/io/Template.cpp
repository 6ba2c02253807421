/*
 * Turns JSON templates into checked node trees, caches them by path, and builds live objects from
 * them. Parsing resolves styles, loads nested templates and drops values that do not fit the
 * registered types, counting each problem instead of rejecting the whole template. Instantiation
 * then works in two steps: `BuildNode` creates the objects and writes plain values while queuing
 * references and event calls, and `Bind` resolves those by path once the whole tree exists.
 * `ValueReader` serves both stages, so a value is checked and written by the same rules. The root
 * is created inactive and is switched on only after binding.
 */
#include "engine/io/Template.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>
#include <string_view>
#include <map>
#include <optional>
#include <unordered_map>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace detail {

// One component entry after parsing. `values` holds only fields that passed the check, and
// "enabled" has been moved out of it because it is not a described field. An unset `enabled`
// leaves the component's state alone.
struct ComponentSpec {
    const TypeInfo* type = nullptr;
    std::optional<bool> enabled;
    Json values = Json::object();
};

/// What a node (or an override) sets on an object.
struct PatchSpec {
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<std::string> tag;
    std::optional<int> layer;
    Json rect;        // null when absent
    Json transform;   // null when absent
    std::vector<ComponentSpec> components;
};

// One object of a template. When `nested` is set, the object comes from that template's root, and
// `own`, `overrides` and `children` are applied on top of it, in that order. When `nested` is
// null, `own` describes a new object; this is also what remains when a nested template could not
// be loaded.
struct TemplateNode {
    std::string where;   // the node's path inside its template, for messages
    PatchSpec own;
    bool plainTransform = false;
    std::vector<TemplateNode> children;
    std::shared_ptr<const Template> nested;
    std::vector<std::pair<std::string, PatchSpec>> overrides;
};

} // namespace detail

using detail::ComponentSpec;
using detail::PatchSpec;
using detail::TemplateNode;

// The constructor and destructor are defined here because `std::unique_ptr` needs the complete
// `TemplateNode` to destroy it.
Template::Template(std::string p, std::unique_ptr<TemplateNode> r) : path(std::move(p)), root(std::move(r)) {}
Template::~Template() = default;

namespace {

// Limits the length of `Impl::loading`, which includes the outermost template: with 16 paths
// already being parsed, the next nested one is refused.
constexpr int MAX_NESTING = 16;
// Keys that `ParseNode` handles itself, so `ParsePatch` must let them pass without calling them
// unknown. A new structural key has to be added here as well.
constexpr std::string_view NODE_KEYS[] = {"style", "children", "template", "overrides"};

// ---- paths inside an instance

struct Segment {
    std::string name;
    // -1 means that no index was written, in which case the name must match exactly one child.
    int index = -1;
};

// Splits "Item[2]" into the name "Item" and index 2. Brackets that do not hold a plain
// non-negative int, as in "Item[x]" or "Item[-1]", are taken as part of the name instead of
// failing. Only an empty segment returns false.
bool ParseSegment(std::string_view s, Segment& out) {
    out.index = -1;
    if (!s.empty() && s.back() == ']') {
        const std::size_t open = s.rfind('[');
        if (open != std::string_view::npos) {
            const std::string_view digits = s.substr(open + 1, s.size() - open - 2);
            int value = 0;
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // `r.ptr` must reach the end of the digits, or "2x" would pass as 2. A number too
            // large for int sets `r.ec` and so also falls back to a plain name.
            if (!digits.empty() && r.ec == std::errc() && r.ptr == digits.data() + digits.size() && value >= 0) {
                out.name = std::string(s.substr(0, open));
                out.index = value;
                return true;
            }
        }
    }
    out.name = std::string(s);
    return !out.name.empty();
}

} // namespace

// Walks down one level of direct children per segment, starting below `from`. An empty path or "."
// gives `from` itself. Any failure returns a null reference and, when `error` is given, a message
// naming the part of the path reached so far.
Ref<GameObject> FindChildByPath(const GameObject& from, std::string_view path, std::string* error) {
    const GameObject* current = &from;
    if (path.empty() || path == ".") return Ref<GameObject>(const_cast<GameObject*>(current));
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        Segment seg;
        // An empty segment, as in "a//b" or "a/", is refused, and so is "..", which would climb
        // out of the instance.
        if (!ParseSegment(path.substr(start, end - start), seg) || seg.name == "..") {
            if (error) *error = "'" + std::string(path) + "' is not a path inside the template";
            return {};
        }
        // Living children of that name, in child order. With children A, B, A, the path "A[1]"
        // picks the third child, while plain "A" is ambiguous and fails instead of silently taking
        // the first.
        std::vector<const GameObject*> matches;
        for (const Transform* child : current->GetTransform().Children()) {
            if (!child->IsDestroyed() && child->GetGameObject().name == seg.name) matches.push_back(&child->GetGameObject());
        }
        const std::string soFar(path.substr(0, end));
        if (seg.index >= 0) {
            if (seg.index >= static_cast<int>(matches.size())) {
                if (error) *error = "no object at '" + soFar + "' (" + std::to_string(matches.size()) + " named " + seg.name + ")";
                return {};
            }
            current = matches[static_cast<std::size_t>(seg.index)];
        } else if (matches.empty()) {
            if (error) *error = "no object at '" + soFar + "'";
            return {};
        } else if (matches.size() > 1) {
            if (error)
                *error = "'" + soFar + "' is ambiguous: " + std::to_string(matches.size()) + " objects named " + seg.name +
                         " (use " + seg.name + "[i])";
            return {};
        } else {
            current = matches.front();
        }
        // Leaves before `start` moves past the end, so `current` is the object of the last
        // segment.
        if (end == path.size()) break;
        start = end + 1;
    }
    return Ref<GameObject>(const_cast<GameObject*>(current));
}

namespace {

// ---- values

struct PendingRef {
    // A reference read from JSON but not resolved yet. `field` is the raw address that `Bind`
    // writes through `type`, and `scope` is the object from which `path` is counted. The last two
    // members serve only for messages.
    void* field = nullptr;
    const FieldType* type = nullptr;
    std::string path;
    Ref<GameObject> scope;
    std::string where;
    std::string templatePath;
};

// An event call whose target is still open. The method and argument are already stored in `call`
// when this is queued; they are repeated here, with the type name, for finding the target
// component and for messages.
struct PendingCall {
    PersistentCall* call = nullptr;
    std::string targetPath;
    std::string typeName;
    std::string method;
    MethodArg arg;
    Ref<GameObject> scope;
    std::string where;
    std::string templatePath;
};

/// Reads JSON into a described field. Without a destination it only checks (at parse time, where
/// it also checks sprite names and template paths); with one it writes and queues references.
struct ValueReader {
    // Message of the last failed `Read`. Callers put their own position in front of it, so a
    // nested failure reads from the outside in.
    std::string error;
    TypeRegistry* types = nullptr;
    // parse time
    SpriteCatalog* sprites = nullptr;
    // A null `sprites` or `resources` skips the matching existence check; the value itself is
    // still checked.
    Resources* resources = nullptr;
    std::vector<std::string>* warnings = nullptr;   // problems that do not drop the value
    // instantiation time
    std::vector<PendingRef>* refs = nullptr;
    std::vector<PendingCall>* calls = nullptr;
    Ref<GameObject> scope;
    std::string where;
    std::string templatePath;

    bool Fail(std::string what) {
        // Always returns false, so that a failing branch can report and leave in one statement.
        error = std::move(what);
        return false;
    }

    // Checks an array of numbers whose length lies between both counts, inclusive, and copies what
    // is there. Missing trailing entries keep what the caller put in `out`: with {0, 0, 0} as the
    // start, [4, 5] becomes (4, 5, 0). A failure can leave `out` half written, so callers pass a
    // local array rather than the field.
    bool Numbers(const Json& j, std::size_t minCount, std::size_t maxCount, float* out) {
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

    // Picks the argument type from the JSON type. Integers are tested before numbers in general,
    // since they are numbers too. An integer beyond the int range is clamped: 5000000000 becomes
    // 2147483647. Null, arrays and objects give the empty alternative, which the caller reports.
    static MethodArg ArgOf(const Json& j) {
        if (j.is_boolean()) return j.get<bool>();
        if (j.is_number_integer()) return static_cast<int>(std::clamp<std::int64_t>(j.get<std::int64_t>(), INT32_MIN, INT32_MAX));
        if (j.is_number()) return j.get<float>();
        if (j.is_string()) return j.get<std::string>();
        return {};
    }

    // Checks `j` against `type` and, when `dst` is not null, writes it there; lists and records
    // recurse with the same rule. `dst` must point to an object of exactly the described type,
    // since it is cast without a check. `path` grows along the way ("rows[2].icon") and ends up in
    // the messages of queued references. On failure a list or record may already be partly
    // written.
    bool Read(const FieldType& type, const Json& j, void* dst, const std::string& path) {
        switch (type.kind) {
        case FieldKind::UNSUPPORTED: return Fail("a field of type " + type.typeName + " cannot be set from a template");
        case FieldKind::BOOL:
            if (!j.is_boolean()) return Fail("expected true or false");
            if (dst) *static_cast<bool*>(dst) = j.get<bool>();
            return true;
        case FieldKind::INT:
        case FieldKind::ENUM: {
            std::int64_t v = 0;
            // Enums accept a name or an integer. A name must match exactly, whereas an integer is
            // only held to the storage range below and need not belong to a named value.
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
            // One signed byte allows -128 to 127, one unsigned byte 0 to 255. Eight-byte fields
            // skip the test, because shifting a 64-bit value by 64 is undefined and `v` already
            // has that size.
            const int bits = type.intBytes * 8;
            if (bits < 64) {
                const std::int64_t lo = type.intSigned ? -(std::int64_t(1) << (bits - 1)) : 0;
                const std::int64_t hi = type.intSigned ? (std::int64_t(1) << (bits - 1)) - 1 : (std::int64_t(1) << bits) - 1;
                if (v < lo || v > hi) return Fail("value out of range");
            }
            if (dst) {
                // Writing through the signed type of the same size also serves unsigned fields:
                // 200 is stored as -56, the same byte that reads as 200 when unsigned.
                switch (type.intBytes) {
                case 1: *static_cast<std::int8_t*>(dst) = static_cast<std::int8_t>(v); break;
                case 2: *static_cast<std::int16_t*>(dst) = static_cast<std::int16_t>(v); break;
                case 4: *static_cast<std::int32_t*>(dst) = static_cast<std::int32_t>(v); break;
                default: *static_cast<std::int64_t*>(dst) = v; break;
                }
            }
            return true;
        }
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
            // A missing asset only warns and its name is kept, unlike a value of the wrong type,
            // which is refused. The lookup runs only while checking, not again for each instance.
            // An empty name is accepted without a lookup.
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
                // Three numbers are angles in degrees around x, y and z. The product turns around
                // z first, then x, then y, so swapping the factors changes the result. Four
                // numbers are a quaternion in the order x, y, z, w, while the glm constructor
                // takes w first: [0, 0, 0, 1] is no rotation.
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
        case FieldKind::COLOR: {
            Color c;
            if (j.is_string()) {
                auto parsed = Color::Parse(j.get<std::string>());
                if (!parsed) return Fail("'" + j.get<std::string>() + "' is not a colour (#RRGGBB, #RRGGBBAA or a name)");
                c = *parsed;
            } else {
                // Starts opaque white, so [1, 0, 0] gives red with alpha 1.
                float v[4] = {1, 1, 1, 1};
                if (!Numbers(j, 3, 4, v)) return Fail("expected \"#RRGGBBAA\" or [r, g, b, a] in 0..1");
                c = Color(v[0], v[1], v[2], v[3]);
            }
            if (dst) *static_cast<Color*>(dst) = c;
            return true;
        }
        case FieldKind::REF: {
            // Null queues nothing and leaves the field as it is. `Bind` still reports it
            // afterwards if it is a required field of a newly created component and remains unset.
            if (j.is_null()) return true;
            if (!j.is_string()) return Fail("expected a path from the template root");
            // Only queued, because the object meant may be created later than this one.
            if (dst && refs) refs->push_back({dst, &type, j.get<std::string>(), scope, where + path, templatePath});
            return true;
        }
        case FieldKind::LIST: {
            if (!j.is_array()) return Fail("expected an array");
            // Sized before any element is read: a reference element queues its own address for
            // `Bind`, and growing the list step by step could move it. The new size also replaces
            // the old one, so a shorter array shortens the list.
            if (dst) type.listResize(dst, j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                void* element = dst ? type.listAt(dst, i) : nullptr;
                if (!Read(*type.element, j[i], element, path + "[" + std::to_string(i) + "]"))
                    return Fail(path + "[" + std::to_string(i) + "]: " + error);
            }
            return true;
        }
        case FieldKind::RECORD: {
            if (!j.is_object()) return Fail("expected an object");
            for (auto it = j.begin(); it != j.end(); ++it) {
                const FieldInfo* field = nullptr;
                // Keys are looked up in the type's field list, so fields absent from the JSON keep
                // their current values, and a misspelt key is an error instead of being ignored.
                for (const FieldInfo& f : type.fields)
                    if (f.name == it.key()) field = &f;
                if (!field) return Fail("unknown key '" + it.key() + "' in " + type.typeName);
                if (!Read(*field->type, it.value(), dst ? field->Address(dst) : nullptr, path + "." + it.key()))
                    return Fail(it.key() + ": " + error);
            }
            return true;
        }
        case FieldKind::EVENT: {
            if (!j.is_array()) return Fail("expected an array of calls");
            std::vector<PersistentCall>* list = dst ? type.calls(dst) : nullptr;
            // The JSON replaces the whole list of calls. It gets its final size before the loop
            // because the addresses of its entries are queued below.
            if (list) list->resize(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                const Json& c = j[i];
                if (!c.is_object() || !c.contains("call") || !c["call"].is_string())
                    return Fail("call " + std::to_string(i) + ": expected {\"target\": path, \"call\": \"Type.Method\"}");
                for (auto it = c.begin(); it != c.end(); ++it)
                    if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
                        return Fail("call " + std::to_string(i) + ": unknown key '" + it.key() + "'");
                const std::string call = c["call"].get<std::string>();
                // Splits at the last dot, so a type name may contain dots itself: "Game.Menu.Open"
                // is method "Open" of type "Game.Menu". A dot at either end, as in ".Open" or
                // "Menu.", leaves one half empty and is refused.
                const std::size_t dot = call.rfind('.');
                if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
                    return Fail("call " + std::to_string(i) + ": '" + call + "' is not Type.Method");
                const std::string typeName = call.substr(0, dot);
                const std::string method = call.substr(dot + 1);
                // Type and method are looked up by name here, so a misspelt call is reported when
                // the template is parsed. Without a type registry in `types`, every call fails as
                // an unknown type.
                const TypeInfo* ti = types ? types->Find(typeName) : nullptr;
                if (!ti) return Fail("call " + std::to_string(i) + ": unknown type " + typeName);
                if (!ti->methods.count(method)) return Fail("call " + std::to_string(i) + ": " + typeName + " declares no method " + method);
                if (c.contains("target") && !c["target"].is_string())
                    return Fail("call " + std::to_string(i) + ": target must be a path");
                const MethodArg arg = c.contains("arg") ? ArgOf(c["arg"]) : MethodArg{};
                // The empty alternative with "arg" present means an unusable argument, an explicit
                // null included; leaving "arg" out is how a call goes without one.
                if (c.contains("arg") && std::holds_alternative<std::monostate>(arg))
                    return Fail("call " + std::to_string(i) + ": arg must be a boolean, number or string");
                if (list && calls) {
                    PersistentCall& pc = (*list)[i];
                    pc.method = method;
                    pc.arg = arg;
                    // Without "target" the path is empty, which `FindChildByPath` resolves to the
                    // scope object itself. The target in `pc` stays open until `Bind`.
                    calls->push_back({&pc, c.contains("target") ? c["target"].get<std::string>() : std::string(), typeName,
                                      method, arg, scope, where + path, templatePath});
                }
            }
            return true;
        }
        }
        return Fail("unknown field kind");
    }
};

// ---- rectangles

struct Preset {
    // A named anchor setting: two anchor corners as fractions of the parent, and the pivot as a
    // fraction of the rectangle.
    const char* name;
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 pivot;
};

// y grows upwards, so 1 is the top edge. An axis whose min and max differ is stretched with the
// parent: "stretch-top" spans x from 0 to 1 and stays fixed at y = 1.
constexpr Preset PRESETS[] = {
    {"top-left", {0, 1}, {0, 1}, {0, 1}},         {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
    {"top-right", {1, 1}, {1, 1}, {1, 1}},        {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}, {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},      {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}},     {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    {"stretch-top", {0, 1}, {1, 1}, {0.5f, 1}},   {"stretch-middle", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
    {"stretch-bottom", {0, 0}, {1, 0}, {0.5f, 0}}, {"stretch-left", {0, 0}, {0, 1}, {0, 0.5f}},
    {"stretch-center", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}}, {"stretch-right", {1, 0}, {1, 1}, {1, 0.5f}},
};

const Preset* FindPreset(std::string_view name) {
    for (const Preset& p : PRESETS)
        if (name == p.name) return &p;
    return nullptr;
}

// Builds the list for error messages from the table, so a new preset shows up there by itself.
std::string PresetNames() {
    std::string out;
    for (const Preset& p : PRESETS) out += (out.empty() ? "" : ", ") + std::string(p.name);
    return out;
}

// Tests an array for length, both bounds included, and for numbers only. It is the ground on which
// `Vec2` and the apply functions index without further checks.
bool CheckNumbers(const Json& j, std::size_t lo, std::size_t hi) {
    if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
    return std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); });
}

/// Problems of a "rect" object, one message each.
std::vector<std::string> CheckRect(const Json& rect) {
    // An empty result is what allows `ApplyRect` to read the object without checking it again, so
    // a key added there needs its check here. All problems are gathered instead of stopping at the
    // first one.
    std::vector<std::string> problems;
    if (!rect.is_object()) return {"\"rect\" must be an object"};
    for (auto it = rect.begin(); it != rect.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        if (k == "anchor") {
            if (!v.is_string() || !FindPreset(v.get<std::string>()))
                problems.push_back("rect.anchor must be one of " + PresetNames());
        } else if (k == "anchorMin" || k == "anchorMax" || k == "pivot" || k == "pos" || k == "size" || k == "offsetMin" ||
                   k == "offsetMax") {
            if (!CheckNumbers(v, 2, 2)) problems.push_back("rect." + k + " must be [x, y]");
        } else if (k == "scale") {
            if (!v.is_number() && !CheckNumbers(v, 2, 3)) problems.push_back("rect.scale must be a number or [x, y(, z)]");
        } else if (k == "rotation" || k == "z") {
            if (!v.is_number()) problems.push_back("rect." + k + " must be a number");
        } else {
            problems.push_back("unknown key 'rect." + k + "'");
        }
    }
    return problems;
}

// The same contract for `ApplyTransform`. Vectors need all three numbers here, whereas a rect
// accepts two for its scale.
std::vector<std::string> CheckTransform(const Json& t) {
    std::vector<std::string> problems;
    if (!t.is_object()) return {"\"transform\" must be an object"};
    for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string& k = it.key();
        if (k == "position" || k == "rotation") {
            if (!CheckNumbers(it.value(), 3, 3)) problems.push_back("transform." + k + " must be [x, y, z]");
        } else if (k == "scale") {
            if (!it.value().is_number() && !CheckNumbers(it.value(), 3, 3))
                problems.push_back("transform.scale must be a number or [x, y, z]");
        } else {
            problems.push_back("unknown key 'transform." + k + "'");
        }
    }
    return problems;
}

// Needs an array of at least two numbers; `CheckRect` has made sure of that.
glm::vec2 Vec2(const Json& j) { return {j[0].get<float>(), j[1].get<float>()}; }

// Writes the keys that are present over the current values, so a patch may change a single
// property. The order matters: the preset comes first as a base, and explicit anchors, pivot, size
// and position may then replace parts of it. The offsets are set after all of these.
void ApplyRect(RectTransform& rt, const Json& rect) {
    if (!rect.is_object()) return;
    bool stretchX = false;
    bool stretchY = false;
    if (rect.contains("anchor")) {
        if (const Preset* p = FindPreset(rect["anchor"].get<std::string>())) {
            rt.anchorMin = p->min;
            rt.anchorMax = p->max;
            rt.pivot = p->pivot;
            // For "stretch-top" the anchors differ in x (0 and 1) but not in y (1 and 1). Width
            // and x position are therefore reset to 0, while height and y position keep their
            // values.
            stretchX = p->min.x != p->max.x;
            stretchY = p->min.y != p->max.y;
            // A stretched axis fills its parent unless a size is given.
            if (stretchX) rt.sizeDelta.x = 0.0f;
            if (stretchY) rt.sizeDelta.y = 0.0f;
            if (stretchX) rt.anchoredPosition.x = 0.0f;
            if (stretchY) rt.anchoredPosition.y = 0.0f;
        }
    }
    if (rect.contains("anchorMin")) rt.anchorMin = Vec2(rect["anchorMin"]);
    if (rect.contains("anchorMax")) rt.anchorMax = Vec2(rect["anchorMax"]);
    if (rect.contains("pivot")) rt.pivot = Vec2(rect["pivot"]);
    // Comes after the preset's zeroes, so a given size also counts on a stretched axis.
    if (rect.contains("size")) rt.sizeDelta = Vec2(rect["size"]);
    if (rect.contains("pos")) rt.anchoredPosition = Vec2(rect["pos"]);
    if (rect.contains("offsetMin")) rt.SetOffsetMin(Vec2(rect["offsetMin"]));
    if (rect.contains("offsetMax")) rt.SetOffsetMax(Vec2(rect["offsetMax"]));
    if (rect.contains("scale")) {
        const Json& s = rect["scale"];
        // A single number scales x and y and leaves z at 1, as a pair does: 2 becomes (2, 2, 1).
        if (s.is_number()) rt.localScale = glm::vec3(s.get<float>(), s.get<float>(), 1.0f);
        else rt.localScale = glm::vec3(s[0].get<float>(), s[1].get<float>(), s.size() > 2 ? s[2].get<float>() : 1.0f);
    }
    if (rect.contains("rotation")) rt.SetLocalEulerAngles({0.0f, 0.0f, rect["rotation"].get<float>()});
    if (rect.contains("z")) rt.localPosition.z = rect["z"].get<float>();
}

// Like `ApplyRect`, touches only what the checked object names. A null spec, meaning that none was
// written, does nothing.
void ApplyTransform(Transform& t, const Json& spec) {
    if (!spec.is_object()) return;
    auto v3 = [](const Json& j) { return glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()); };
    if (spec.contains("position")) t.localPosition = v3(spec["position"]);
    if (spec.contains("rotation")) t.SetLocalEulerAngles(v3(spec["rotation"]));
    if (spec.contains("scale")) {
        const Json& s = spec["scale"];
        // A single number scales all three axes here: 2 becomes (2, 2, 2), unlike a rect, where z
        // stays 1.
        t.localScale = s.is_number() ? glm::vec3(s.get<float>()) : v3(s);
    }
    t.MarkChanged();
}

// A leading capital A to Z is what separates component types from node keys such as "rect" or
// "children", so node keys have to start in lower case.
bool IsComponentKey(const std::string& key) { return !key.empty() && key[0] >= 'A' && key[0] <= 'Z'; }


} // namespace

// ---- the library: loading and parsing

struct TemplateLibrary::Impl {
    Engine& engine;
    // A null entry records a failed load. It keeps a missing or unusable template from being read
    // and logged again on every request, until `Clear`.
    std::unordered_map<std::string, std::shared_ptr<const Template>> templates;
    // Holds the "styles" object of each sheet, or null for one that failed.
    std::unordered_map<std::string, std::shared_ptr<const Json>> styleSheets;
    // Works as a stack: `ParseTemplate` pushes its path before parsing the nodes and pops it
    // afterwards, and nested loads run in between.
    std::vector<std::string> loading;   // templates being parsed, to refuse cycles

    explicit Impl(Engine& e) : engine(e) {}

    // State of one `ParseTemplate` call. A nested template gets its own, so its problems are
    // counted on it and not on the outer one.
    struct Context {
        std::string templatePath;
        Json styles = Json::object();
        int problems = 0;
        // Every problem passes through here, which keeps the count in step with the log. An empty
        // `where` stands for the root.
        void Error(const std::string& where, const std::string& what) {
            ++problems;
            LogError("template " + templatePath + ": " + (where.empty() ? std::string("(root)") : where) + ": " + what);
        }
    };

    static bool ParseText(std::string_view text, Json& out, std::string& error) {
        // The depth check (and the size cap) of the JSON record reader, then an ordered parse:
        // component order in a node is the order written.
        nlohmann::json probe;
        if (text.size() > JSON_MAX_BYTES) {
            error = "larger than the JSON size cap";
            return false;
        }
        int depth = 0;
        bool inString = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                // Skips the escaped character, so the quote in "a\"{" does not end the string and
                // the brace after it is not counted.
                if (c == '\\') ++i;
                else if (c == '"') inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                // Counted before the real parse, so text that is too deep is refused before a
                // document is built from it. Surplus closing brackets are ignored here and left to
                // the parser.
                if (++depth > JSON_MAX_DEPTH) {
                    error = "nested deeper than " + std::to_string(JSON_MAX_DEPTH);
                    return false;
                }
            } else if ((c == '}' || c == ']') && depth > 0) {
                --depth;
            }
        }
        try {
            out = Json::parse(text.begin(), text.end());
        } catch (const std::exception& e) {
            std::string_view m = e.what();
            // The library starts its messages with an identifier such as
            // "[json.exception.parse_error.101] "; everything up to and including "] " is cut off,
            // leaving the readable part.
            if (const auto end = m.find("] "); m.starts_with("[json.exception") && end != m.npos) m.remove_prefix(end + 2);
            error = "invalid JSON: " + std::string(m);
            return false;
        }
        return true;
    }

    // Returns the sheet's styles, or null when it cannot be used. Errors go to the template whose
    // include caused the first load; the null is cached, so later includes of the same sheet
    // neither read nor report it again.
    std::shared_ptr<const Json> LoadStyleSheet(const std::string& path, Context& ctx) {
        if (auto it = styleSheets.find(path); it != styleSheets.end()) return it->second;
        std::shared_ptr<const Json> result;
        const auto text = engine.GetResources().LoadText(path);
        Json j;
        std::string error;
        if (!text) ctx.Error("include", "style sheet '" + path + "' does not exist");
        else if (!ParseText(*text, j, error)) ctx.Error("include", "style sheet '" + path + "': " + error);
        else if (!j.is_object() || !j.contains("styleSheet") || !j.contains("styles") || !j["styles"].is_object())
            ctx.Error("include", "'" + path + "' is not a style sheet ({\"styleSheet\": 1, \"styles\": {...}})");
        else result = std::make_shared<const Json>(j["styles"]);
        styleSheets[path] = result;
        return result;
    }

    // Checks the values of one component and removes the bad ones in place, so one wrong field
    // costs only itself. Returns false only when `values` is not an object, and the caller then
    // leaves out the whole component.
    bool CheckComponentValues(const TypeInfo& type, Json& values, const std::string& where, Context& ctx) {
        if (!values.is_object()) {
            ctx.Error(where, type.name + ": expected an object of field values");
            values = Json::object();
            return false;
        }
        ValueReader reader;
        reader.types = &engine.GetTypes();
        RenderSystem* render = engine.GetSystem<RenderSystem>();
        // Without a render system there is no sprite catalog, and sprite names pass unchecked.
        reader.sprites = render ? &render->Sprites() : nullptr;
        reader.resources = &engine.GetResources();
        std::vector<std::string> warnings;
        reader.warnings = &warnings;
        // Bad keys are collected and erased after the loop, since erasing inside it would
        // invalidate the iterator.
        std::vector<std::string> drop;
        for (auto it = values.begin(); it != values.end(); ++it) {
            // Valid on every component although it is no field; `ParseComponents` takes it out
            // afterwards.
            if (it.key() == "enabled") {
                if (!it.value().is_boolean()) {
                    ctx.Error(where, type.name + ".enabled must be true or false");
                    drop.push_back(it.key());
                }
                continue;
            }
            const FieldInfo* field = nullptr;
            for (const FieldInfo& f : type.fields)
                if (f.name == it.key()) field = &f;
            if (!field) {
                ctx.Error(where, type.name + " has no field '" + it.key() + "'");
                drop.push_back(it.key());
                continue;
            }
            // Cleared for each field, so a warning is logged only under the field it belongs to.
            warnings.clear();
            // The null destination makes this a pure check; `ApplyComponent` later runs the same
            // reader with a real address.
            if (!reader.Read(*field->type, it.value(), nullptr, "")) {
                ctx.Error(where, type.name + "." + it.key() + ": " + reader.error);
                drop.push_back(it.key());
            }
            // These count as problems too, but the value stays in the template.
            for (const std::string& w : warnings) ctx.Error(where, type.name + "." + it.key() + ": " + w);
        }
        for (const std::string& k : drop) values.erase(k);
        return true;
    }

    /// Component entries of a node or patch: type keys mapped to objects (or arrays of them).
    void ParseComponents(const Json& entries, const std::string& where, bool plain, Context& ctx,
                         std::vector<ComponentSpec>& out) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const TypeInfo* type = engine.GetTypes().Find(it.key());
            if (!type) {
                ctx.Error(where, "unknown component type '" + it.key() + "'");
                continue;
            }
            const bool transform = type->name == "Transform" || type->name == "RectTransform";
            // An object already has one transform of a fixed kind, so an entry for the other kind
            // could not be applied to it.
            if (transform && plain != (type->name == "Transform")) {
                ctx.Error(where, type->name + " does not match the object's transform (" +
                                     (plain ? std::string("Transform") : std::string("RectTransform")) + ")");
                continue;
            }
            // Transform entries are exempt because they change the transform the object already
            // has and never create one.
            if (!transform && !type->create) {
                ctx.Error(where, "component type '" + it.key() + "' cannot be created (abstract)");
                continue;
            }
            std::vector<Json> items;
            // An array stands for several components of the same type: "Image": [{...}, {...}]
            // gives two specs in that order. A single object counts as a list of one.
            if (it.value().is_array()) {
                for (const Json& v : it.value()) items.push_back(v);
            } else {
                items.push_back(it.value());
            }
            for (Json& values : items) {
                ComponentSpec spec;
                spec.type = type;
                if (!CheckComponentValues(*type, values, where, ctx)) continue;
                if (values.contains("enabled")) {
                    spec.enabled = values["enabled"].get<bool>();
                    values.erase("enabled");
                }
                spec.values = values;
                out.push_back(std::move(spec));
            }
        }
    }

    /// A patch: name, active, tag, layer, rect or transform, and component values.
    void ParsePatch(const Json& j, const std::string& where, bool plain, Context& ctx, PatchSpec& patch,
                    std::span<const std::string_view> nodeKeys) {
        // Component entries are set aside in the order written and parsed together at the end.
        // Keys with a wrong value are reported and left unset, so the object keeps its default or,
        // in an override, its current value.
        Json components = Json::object();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const Json& v = it.value();
            if (k == "name") {
                if (v.is_string()) patch.name = v.get<std::string>();
                else ctx.Error(where, "name must be a string");
            } else if (k == "active") {
                if (v.is_boolean()) patch.active = v.get<bool>();
                else ctx.Error(where, "active must be true or false");
            } else if (k == "tag") {
                if (v.is_string()) patch.tag = v.get<std::string>();
                else ctx.Error(where, "tag must be a string");
            } else if (k == "layer") {
                if (v.is_number_integer()) patch.layer = v.get<int>();
                else ctx.Error(where, "layer must be an integer");
            } else if (k == "rect") {
                if (plain) {
                    ctx.Error(where, "\"rect\" on an object with a plain transform (use \"transform\")");
                    continue;
                }
                const auto problems = CheckRect(v);
                for (const std::string& p : problems) ctx.Error(where, p);
                // One problem drops the whole rect, because `ApplyRect` relies on every key having
                // been checked.
                if (problems.empty()) {
                    if (patch.rect.is_null()) patch.rect = v;
                    else patch.rect.update(v);
                }
            } else if (k == "transform") {
                if (!plain) {
                    ctx.Error(where, "\"transform\" on a screen object (use \"rect\")");
                    continue;
                }
                const auto problems = CheckTransform(v);
                for (const std::string& p : problems) ctx.Error(where, p);
                if (problems.empty()) patch.transform = v;
            } else if (IsComponentKey(k)) {
                components[k] = v;
            } else if (std::find(nodeKeys.begin(), nodeKeys.end(), k) == nodeKeys.end()) {
                ctx.Error(where, "unknown key '" + k + "'");
            }
        }
        ParseComponents(components, where, plain, ctx, patch.components);
    }

    /// Styles named by the node, merged in order (later ones win), as a node-like object.
    Json MergedStyles(const Json& styleRef, const std::string& where, Context& ctx) {
        // Combines the styles one level deep. If the first has "rect" with pos and size and the
        // second "rect" with size alone, the result has the first pos and the second size.
        // Anything that is not an object on both sides, such as a list of components, is replaced
        // as a whole.
        Json merged = Json::object();
        std::vector<std::string> names;
        if (styleRef.is_string()) names.push_back(styleRef.get<std::string>());
        else if (styleRef.is_array()) {
            for (const Json& n : styleRef) {
                if (n.is_string()) names.push_back(n.get<std::string>());
                else ctx.Error(where, "style names must be strings");
            }
        } else {
            ctx.Error(where, "style must be a name or a list of names");
        }
        for (const std::string& name : names) {
            if (!ctx.styles.contains(name)) {
                ctx.Error(where, "unknown style '" + name + "'");
                continue;
            }
            const Json& style = ctx.styles[name];
            for (auto it = style.begin(); it != style.end(); ++it) {
                if (merged.contains(it.key()) && merged[it.key()].is_object() && it.value().is_object())
                    merged[it.key()].update(it.value());
                else
                    merged[it.key()] = it.value();
            }
        }
        return merged;
    }

    // Fills `node` from its JSON: kind of transform, then styles and own values, then the nested
    // template with its overrides, then the children. The order counts, since children inherit the
    // kind, which a nested template can still change. On a fatal error it returns early and leaves
    // the node mostly empty.
    void ParseNode(const Json& j, const std::string& where, bool parentPlain, int depth, Context& ctx, TemplateNode& node) {
        node.where = where;
        if (!j.is_object()) {
            ctx.Error(where, "a node must be an object");
            return;
        }
        if (depth > 64) {
            ctx.Error(where, "objects nested too deeply");
            return;
        }
        // A node with "transform" is a scene object; with "rect" a screen object; otherwise it takes
        // its parent's kind (a root takes a screen object's).
        node.plainTransform = j.contains("transform") || (parentPlain && !j.contains("rect"));
        // The node's own keys go over its styles with the same one-level merge, so a node can take
        // a styled rect and change only its "pos". "style" itself is skipped, as it has done its
        // work.
        Json merged = j.contains("style") ? MergedStyles(j["style"], where, ctx) : Json::object();
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "style") continue;
            if (merged.contains(it.key()) && merged[it.key()].is_object() && it.value().is_object())
                merged[it.key()].update(it.value());
            else
                merged[it.key()] = it.value();
        }
        if (merged.contains("rect") && merged.contains("transform")) ctx.Error(where, "both \"rect\" and \"transform\"");
        ParsePatch(merged, where, node.plainTransform, ctx, node.own, NODE_KEYS);

        if (j.contains("template")) {
            if (!j["template"].is_string()) {
                ctx.Error(where, "template must be a resource path");
            } else {
                const std::string nestedPath = j["template"].get<std::string>();
                // Catches cycles through any number of steps: while A loads B, `loading` holds
                // both, so B naming A is refused. Without this test the two would load each other
                // without end.
                if (std::find(loading.begin(), loading.end(), nestedPath) != loading.end()) {
                    ctx.Error(where, "template '" + nestedPath + "' contains itself");
                } else if (loading.size() >= MAX_NESTING) {
                    ctx.Error(where, "templates nested more than " + std::to_string(MAX_NESTING) + " deep");
                } else {
                    node.nested = Load(nestedPath);
                    if (!node.nested) ctx.Error(where, "nested template '" + nestedPath + "' could not be loaded");
                    else node.plainTransform = node.nested->Root().plainTransform;
                }
            }
            if (j.contains("overrides")) {
                const Json& o = j["overrides"];
                if (!o.is_object()) {
                    ctx.Error(where, "overrides must map paths to values");
                } else {
                    for (auto it = o.begin(); it != o.end(); ++it) {
                        if (!it.value().is_object()) {
                            ctx.Error(where, "override '" + it.key() + "' must be an object");
                            continue;
                        }
                        PatchSpec patch;
                        // The kind of the overridden object is not known until it exists; rect and
                        // transform are both accepted and checked against it then.
                        Json value = it.value();
                        Json rect = value.contains("rect") ? value["rect"] : Json();
                        Json transform = value.contains("transform") ? value["transform"] : Json();
                        value.erase("rect");
                        value.erase("transform");
                        // The empty key list makes "style", "children", "template" and "overrides"
                        // errors inside an override, which can only change an existing object.
                        ParsePatch(value, where + " overrides[" + it.key() + "]", false, ctx, patch,
                                   std::span<const std::string_view>());
                        // Null means that the key was absent or written as null; neither changes
                        // the object.
                        if (!rect.is_null()) {
                            const auto problems = CheckRect(rect);
                            for (const std::string& p : problems) ctx.Error(where + " overrides[" + it.key() + "]", p);
                            if (problems.empty()) patch.rect = rect;
                        }
                        if (!transform.is_null()) {
                            const auto problems = CheckTransform(transform);
                            for (const std::string& p : problems) ctx.Error(where + " overrides[" + it.key() + "]", p);
                            if (problems.empty()) patch.transform = transform;
                        }
                        // Kept as a list in the order written, because a later override may touch
                        // what an earlier one has set.
                        node.overrides.emplace_back(it.key(), std::move(patch));
                    }
                }
            }
        } else if (j.contains("overrides")) {
            ctx.Error(where, "overrides without a nested template");
        }
        if (j.contains("children")) {
            const Json& children = j["children"];
            if (!children.is_array()) {
                ctx.Error(where, "children must be an array");
            } else {
                for (std::size_t i = 0; i < children.size(); ++i) {
                    TemplateNode child;
                    // Used for messages only; a child without a name appears by its position, as
                    // "Panel/[2]".
                    std::string childName = children[i].is_object() && children[i].contains("name") && children[i]["name"].is_string()
                                                ? children[i]["name"].get<std::string>()
                                                : "[" + std::to_string(i) + "]";
                    ParseNode(children[i], where.empty() ? childName : where + "/" + childName, node.plainTransform, depth + 1,
                              ctx, child);
                    // Added even when parsing it reported errors, so a faulty child still becomes
                    // an object and the positions of its siblings do not shift.
                    node.children.push_back(std::move(child));
                }
            }
        }
    }

    // Returns null only when there is nothing to build from: invalid JSON, no "template" key or no
    // "root". All other problems are logged and counted, and the template is returned with its
    // usable parts.
    std::shared_ptr<const Template> ParseTemplate(std::string_view text, const std::string& path) {
        Context ctx;
        ctx.templatePath = path;
        Json j;
        std::string error;
        if (!ParseText(text, j, error)) {
            ctx.Error("", error);
            return nullptr;
        }
        if (!j.is_object() || !j.contains("template")) {
            ctx.Error("", "not a template (no top-level \"template\" key)");
            return nullptr;
        }
        if (!j["template"].is_number_integer() || j["template"].get<int>() != 1) ctx.Error("", "\"template\" must be 1 (the format version)");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k != "template" && k != "include" && k != "styles" && k != "root") ctx.Error("", "unknown top-level key '" + k + "'");
        }
        if (j.contains("include")) {
            const Json& inc = j["include"];
            std::vector<std::string> paths;
            if (inc.is_string()) paths.push_back(inc.get<std::string>());
            else if (inc.is_array()) {
                for (const Json& p : inc)
                    if (p.is_string()) paths.push_back(p.get<std::string>());
                    else ctx.Error("include", "style sheet paths must be strings");
            } else {
                ctx.Error("include", "include must be a path or a list of paths");
            }
            // Sheets are read in order, and a later style replaces an earlier one of the same name
            // entirely. The template's own styles follow below and win over both.
            for (const std::string& p : paths)
                if (auto sheet = LoadStyleSheet(p, ctx))
                    for (auto it = sheet->begin(); it != sheet->end(); ++it) ctx.styles[it.key()] = it.value();
        }
        if (j.contains("styles")) {
            if (!j["styles"].is_object()) ctx.Error("styles", "styles must map names to values");
            else
                for (auto it = j["styles"].begin(); it != j["styles"].end(); ++it) {
                    if (!it.value().is_object()) ctx.Error("styles", "style '" + it.key() + "' must be an object");
                    else ctx.styles[it.key()] = it.value();
                }
        }
        if (!j.contains("root")) {
            ctx.Error("", "no \"root\" object");
            return nullptr;
        }
        auto root = std::make_unique<TemplateNode>();
        Json rootJson = j["root"];
        // A root without a name takes the last part of the path: "Vexmar/Prefabs/UI/Home" gives
        // "Home". A root built on another template is left out, since a name set here would
        // overwrite the one that template brings.
        if (rootJson.is_object() && !rootJson.contains("name") && !rootJson.contains("template")) {
            const std::size_t slash = path.rfind('/');
            rootJson["name"] = slash == std::string::npos ? path : path.substr(slash + 1);
        }
        // The path must be on the stack while the nodes are parsed, because the cycle and depth
        // tests for nested templates look at it.
        loading.push_back(path);
        ParseNode(rootJson, "", false, 0, ctx, *root);
        loading.pop_back();
        auto tpl = std::make_shared<Template>(path, std::move(root));
        tpl->problems = ctx.problems;
        return tpl;
    }

    // Returns the cached template or reads and parses it, calling itself through `ParseNode` for
    // nested ones. The result is stored even when null, so a failure is final until `Clear`.
    std::shared_ptr<const Template> Load(std::string_view pathView) {
        const std::string path(pathView);
        if (auto it = templates.find(path); it != templates.end()) return it->second;
        std::shared_ptr<const Template> result;
        if (const auto text = engine.GetResources().LoadText(path)) {
            result = ParseTemplate(*text, path);
        } else {
            LogError("template " + path + " does not exist under the assets folder");
        }
        templates[path] = result;
        return result;
    }

    // Same cache as `Load`, with the text supplied by the caller. If the path is already cached,
    // even as a failure, `text` is ignored.
    std::shared_ptr<const Template> LoadFromText(std::string_view pathView, std::string_view text) {
        const std::string path(pathView);
        if (auto it = templates.find(path); it != templates.end()) return it->second;
        std::shared_ptr<const Template> result = ParseTemplate(text, path);
        templates[path] = result;
        return result;
    }
};

TemplateLibrary::TemplateLibrary(Engine& engine) : impl(std::make_unique<Impl>(engine)) {}
TemplateLibrary::~TemplateLibrary() = default;

// Null when no engine is current or when it has no template library.
TemplateLibrary* TemplateLibrary::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<TemplateLibrary>() : nullptr;
}

std::shared_ptr<const Template> TemplateLibrary::Load(std::string_view path) { return impl->Load(path); }

std::shared_ptr<const Template> TemplateLibrary::LoadFromText(std::string_view path, std::string_view text) {
    return impl->LoadFromText(path, text);
}

// True also for a load that failed, with `out` set to null; this tells a known failure from a path
// not yet tried. `out` is left alone when the result is false.
bool TemplateLibrary::Cached(std::string_view path, std::shared_ptr<const Template>& out) const {
    const auto it = impl->templates.find(std::string(path));
    if (it == impl->templates.end()) return false;
    out = it->second;
    return true;
}

// Does not cache the template it returns, but nested templates and style sheets loaded on the way
// do enter the cache.
std::shared_ptr<const Template> TemplateLibrary::Parse(std::string_view text, std::string name) {
    return impl->ParseTemplate(text, name);
}

// Also forgets failures, so missing files are tried again. Templates still held elsewhere live on
// through their shared pointers.
void TemplateLibrary::Clear() {
    impl->templates.clear();
    impl->styleSheets.clear();
}

std::size_t TemplateLibrary::ReleaseUnreferenced() {
    std::size_t dropped = 0;
    // A nested template is held by its outer one too: repeat until a pass drops nothing.
    while (const std::size_t n = std::erase_if(impl->templates, [](const auto& entry) {
               return entry.second && entry.second.use_count() == 1;
           }))
        dropped += n;
    // Templates copy the styles they use while parsing, so a loaded sheet has no other holder and
    // goes here; the next parse that includes it reads it again. Sheets are not part of the
    // returned number, and failed ones have a count of 0 and stay.
    std::erase_if(impl->styleSheets, [](const auto& entry) { return entry.second.use_count() == 1; });
    return dropped;
}

// Gives null without a log entry when there is no library to ask.
std::shared_ptr<const Template> Resources::Load(std::string_view path) {
    TemplateLibrary* lib = TemplateLibrary::Current();
    return lib ? lib->Load(path) : nullptr;
}

// Lists the resource paths of template files below the folder, in sorted order since directories
// are walked in no fixed order. A folder that cannot be opened gives an empty list. Only the
// top-level "template" key is looked for, so a listed template may still have problems when
// loaded.
std::vector<std::string> ListTemplates(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(assetsDir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("\"template\"") == std::string::npos) continue;   // tables: no need to parse
        // The `false` turns exceptions off; broken JSON comes back as a discarded value and is
        // skipped.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("template")) continue;
        std::string rel = fs::relative(it->path(), assetsDir, ec).generic_string();
        // The extension test above guarantees these five characters: "UI/Home.json" becomes
        // "UI/Home", the form `Load` accepts.
        rel.resize(rel.size() - 5);   // ".json"
        out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// ---- instantiation

namespace {

// Work collected during one `Instantiate` call: `BuildNode` fills the lists and `Bind` empties
// nothing but reads them once all objects exist.
struct Build {
    Engine& engine;
    std::vector<PendingRef> refs;
    std::vector<PendingCall> calls;
    std::vector<std::pair<Component*, std::string>> created;   // with "template: where" for messages
};

// Writes one spec into an existing component. References and calls met on the way go to `b` with
// `scope` as the start of their paths. A null target, from a component that could not be added, is
// ignored.
void ApplyComponent(Build& b, GameObject& go, const ComponentSpec& spec, Component* target, const std::string& where,
                    const std::string& templatePath, Ref<GameObject> scope) {
    if (!target) return;
    ValueReader reader;
    reader.types = &b.engine.GetTypes();
    reader.refs = &b.refs;
    reader.calls = &b.calls;
    reader.scope = scope;
    // Ends in a dot because `Read` appends the field path: "Menu/Play (Button)." and "onClick"
    // join in the message.
    reader.where = where + " (" + spec.type->name + ").";
    reader.templatePath = templatePath;
    // Field addresses are counted from this base, which the type supplies, and not from the
    // `Component` pointer.
    void* base = target->GetTypeInfo().fieldBase(*target);
    const TypeInfo& type = target->GetTypeInfo();
    for (auto it = spec.values.begin(); it != spec.values.end(); ++it) {
        for (const FieldInfo& f : type.fields) {
            if (f.name != it.key()) continue;
            if (!reader.Read(*f.type, it.value(), f.Address(base), f.name))
                LogError("template " + templatePath + ": " + where + ": " + spec.type->name + "." + f.name + ": " + reader.error);
        }
    }
    // Set after the values, so the component already has its fields when its state changes.
    if (spec.enabled) target->SetEnabled(*spec.enabled);
    (void)go;
}

// Applies a patch to an object. `fresh` marks an object just created from its own node, for which
// each component entry adds a component; otherwise entries change existing ones first. `scope` is
// the root from which paths in the patch are counted, and it belongs to the template that wrote
// the patch, not necessarily to the one that made the object.
void ApplyPatch(Build& b, GameObject& go, const PatchSpec& patch, bool fresh, const std::string& where,
                const std::string& templatePath, Ref<GameObject> scope, bool isRoot, bool& rootActive) {
    if (patch.name) go.name = *patch.name;
    if (patch.tag) go.tag = *patch.tag;
    if (patch.layer) go.layer = *patch.layer;
    if (patch.active) {
        // The root stays inactive until everything is bound; its flag is applied at the end.
        if (isRoot) rootActive = *patch.active;
        else go.SetActive(*patch.active);
    }
    if (!patch.rect.is_null()) {
        if (auto* rt = dynamic_cast<RectTransform*>(&go.GetTransform())) ApplyRect(*rt, patch.rect);
        else LogError("template " + templatePath + ": " + where + ": \"rect\" on an object with a plain transform");
    }
    if (!patch.transform.is_null()) {
        if (dynamic_cast<RectTransform*>(&go.GetTransform()))
            LogError("template " + templatePath + ": " + where + ": \"transform\" on a screen object");
        else
            ApplyTransform(go.GetTransform(), patch.transform);
    }
    // Counts the entries met so far for each type, so that the n-th entry finds the n-th
    // component. With one Image on the object and two in the patch, the first changes it and the
    // second is added.
    std::unordered_map<const TypeInfo*, int> seen;
    for (const ComponentSpec& spec : patch.components) {
        Component* target = nullptr;
        if (spec.type->name == "Transform" || spec.type->name == "RectTransform") {
            if (spec.type->isInstance(go.GetTransform())) target = &go.GetTransform();
            else LogError("template " + templatePath + ": " + where + ": " + spec.type->name + " does not match the object's transform");
        } else if (!fresh) {
            // Overrides change the object's existing component of that type (the n-th for lists).
            const int n = seen[spec.type]++;
            int i = 0;
            for (Component* c : go.Components()) {
                // The type must be exactly the same; a component of a derived type is not taken as
                // a match.
                if (c->IsDestroyed() || &c->GetTypeInfo() != spec.type) continue;
                if (i++ == n) {
                    target = c;
                    break;
                }
            }
        }
        // Reached for every component entry of a fresh object, for entries beyond the existing
        // components, and for a transform entry of the wrong kind.
        if (!target) {
            target = go.AddComponent(*spec.type);
            if (target) b.created.emplace_back(target, "template " + templatePath + ": " + where);
        }
        ApplyComponent(b, go, spec, target, where, templatePath, scope);
    }
}

// Builds a node and everything below it and returns its object. `scope` is null for the root of a
// template, which then becomes the scope for all paths written in that template. `isRoot` is true
// only along the chain of nested templates that yields the instance's outermost object, whose
// active flag goes to `rootActive` instead of being applied.
GameObject* BuildNode(Build& b, const TemplateNode& node, Transform* parent, Ref<GameObject> scope,
                      const std::string& templatePath, bool isRoot, bool& rootActive) {
    if (node.nested) {
        // The nested template builds with its own root as the scope of its own paths.
        bool nestedActive = true;
        // The empty scope keeps the inner paths relative to the inner root, so a template works
        // the same alone and nested.
        GameObject* nestedRoot = BuildNode(b, node.nested->Root(), parent, {}, node.nested->Path(), isRoot, nestedActive);
        if (!nestedRoot) return nullptr;
        // The inner template's flag is the starting value; an "active" in the node's own patch
        // below replaces it.
        if (isRoot) rootActive = nestedActive;
        // From here on, paths belong to the outer template. If this node is its root, the nested
        // root object is also the outer root.
        const Ref<GameObject> outerScope = scope ? scope : Ref<GameObject>(nestedRoot);
        ApplyPatch(b, *nestedRoot, node.own, false, node.where, templatePath, outerScope, isRoot, rootActive);
        // Runs before the node's own children are added, so override paths meet only objects of
        // the nested template, and an added child cannot make a name ambiguous. A path that finds
        // nothing is logged and skipped.
        for (const auto& [path, patch] : node.overrides) {
            std::string error;
            Ref<GameObject> target = FindChildByPath(*nestedRoot, path, &error);
            if (!target) {
                LogError("template " + templatePath + ": " + node.where + ": override: " + error);
                continue;
            }
            ApplyPatch(b, *target, patch, false, node.where + "/" + path, templatePath, outerScope, false, rootActive);
        }
        for (const TemplateNode& child : node.children)
            BuildNode(b, child, &nestedRoot->GetTransform(), outerScope, templatePath, false, rootActive);
        return nestedRoot;
    }
    // A null type asks for the plain transform.
    const TypeInfo* transformType = node.plainTransform ? nullptr : &b.engine.GetTypes().Get<RectTransform>();
    // The root starts inactive whatever the template says. Other objects get their own flag at
    // once, active when none is given.
    const bool active = isRoot ? false : (!node.own.active || *node.own.active);
    GameObject& go = b.engine.CreateGameObject(node.own.name.value_or("GameObject"), parent, active, transformType);
    const Ref<GameObject> own = scope ? scope : Ref<GameObject>(&go);
    // Takes the place of `rootActive` below the root, so no child can change the flag of the
    // instance.
    bool ignored = true;
    PatchSpec patch = node.own;
    if (!isRoot) patch.active.reset();   // already applied at creation
    ApplyPatch(b, go, patch, true, node.where.empty() ? go.name : node.where, templatePath, own, isRoot,
               isRoot ? rootActive : ignored);
    for (const TemplateNode& child : node.children)
        BuildNode(b, child, &go.GetTransform(), own, templatePath, false, ignored);
    return &go;
}

// Resolves what `BuildNode` queued, first references, then calls. It has to run after the whole
// tree is built, since a path may lead to a later sibling. Whatever cannot be resolved is logged
// and left unset, and the rest goes on.
void Bind(Build& b) {
    TypeRegistry& types = b.engine.GetTypes();
    for (const PendingRef& p : b.refs) {
        GameObject* scope = p.scope.Get();
        // The scope object may be gone by now; there is then nothing to resolve the path from.
        if (!scope) continue;
        std::string error;
        Ref<GameObject> target = FindChildByPath(*scope, p.path, &error);
        const std::string prefix = "template " + p.templatePath + ": " + p.where + ": ";
        if (!target) {
            LogError(prefix + "unbound reference: " + error);
            continue;
        }
        // A reference to the object itself needs no component search.
        if (p.type->refTypeName == detail::TypeNameOf<GameObject>()) {
            p.type->setRef(p.field, target->GetRefId());
            continue;
        }
        const TypeInfo* want = types.FindByCppName(p.type->refTypeName);
        if (!want) {
            LogError(prefix + "references of type " + p.type->refTypeName + " cannot be bound (the type is not registered)");
            continue;
        }
        // Components of derived types count as well. Exactly one must fit: with two buttons on the
        // object the reference stays unset, because taking the first would depend on component
        // order.
        std::vector<Component*> matches;
        for (Component* c : target->Components())
            if (!c->IsDestroyed() && want->isInstance(*c)) matches.push_back(c);
        if (matches.empty()) {
            LogError(prefix + "unbound reference: '" + p.path + "' has no " + want->name);
        } else if (matches.size() > 1) {
            LogError(prefix + "ambiguous reference: '" + p.path + "' has " + std::to_string(matches.size()) + " " + want->name +
                     " components");
        } else {
            p.type->setRef(p.field, matches.front()->GetRefId());
        }
    }
    for (const PendingCall& c : b.calls) {
        GameObject* scope = c.scope.Get();
        if (!scope) continue;
        const std::string prefix = "template " + c.templatePath + ": " + c.where + ": ";
        std::string error;
        Ref<GameObject> target = FindChildByPath(*scope, c.targetPath, &error);
        if (!target) {
            LogError(prefix + "call " + c.typeName + "." + c.method + ": " + error);
            continue;
        }
        const TypeInfo* type = types.Find(c.typeName);
        std::vector<Component*> matches;
        // A type that is not found leaves the list empty and so ends in the same error as a
        // missing component.
        for (Component* comp : target->Components())
            if (!comp->IsDestroyed() && type && type->isInstance(*comp)) matches.push_back(comp);
        if (matches.size() != 1) {
            LogError(prefix + "call " + c.typeName + "." + c.method + ": '" + (c.targetPath.empty() ? "(root)" : c.targetPath) +
                     "' has " + std::to_string(matches.size()) + " " + c.typeName + " components (one is needed)");
            continue;
        }
        // Completes the call; its method and argument were stored when the value was read.
        c.call->target = Ref<Component>(matches.front());
    }
    // Required references left unset.
    for (const auto& [component, where] : b.created) {
        // Comes after binding, so a required reference whose path failed is reported here too.
        // Only components made during this build are listed, and only their direct reference
        // fields are tested, not those inside lists or records.
        if (component->IsDestroyed()) continue;
        void* base = component->GetTypeInfo().fieldBase(*component);
        for (const FieldInfo& f : component->GetTypeInfo().fields) {
            if (f.type->kind != FieldKind::REF || f.type->refOptional) continue;
            if (f.type->getRef(f.Address(base)).IsNull())
                LogError(where + " (" + component->GetTypeInfo().name + ")." + f.name + ": required reference is not set");
        }
    }
}

} // namespace

// Builds an instance below `parent`, or without a parent when it is null, and returns its root;
// the result is null when no engine is current. Problems while building or binding are logged but
// do not stop it.
Ref<GameObject> Instantiate(const Template& tpl, Ref<Transform> parent, bool activate) {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    Build b{*engine, {}, {}, {}};
    bool rootActive = true;
    GameObject* root = BuildNode(b, tpl.Root(), parent.Get(), {}, tpl.Path(), true, rootActive);
    if (!root) return {};
    Bind(b);
    // The last step, so that nothing becomes active with unbound references. Both the caller and
    // the template must want it: with "active": false in the root, `activate` has no effect, and a
    // caller who passes false gets an inactive root.
    if (activate && rootActive) root->SetActive(true);
    return Ref<GameObject>(root);
}

// Accepts the result of a load directly, so a failed load leads to a log entry and a null
// reference instead of a null dereference.
Ref<GameObject> Instantiate(const std::shared_ptr<const Template>& tpl, Ref<Transform> parent, bool activate) {
    if (!tpl) {
        LogError("Instantiate: no template (it failed to load)");
        return {};
    }
    return Instantiate(*tpl, parent, activate);
}

} // namespace engine
