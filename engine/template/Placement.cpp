/*
 * Checks and applies the placement blocks of a template, one kind for screen objects and one for
 * plain transforms. The Check functions collect messages about wrong kinds, lengths and unknown
 * keys. The Apply functions write the values straight into the transform and read them without
 * testing again, so a block has to pass its check first. Keys that are absent leave the transform
 * as it was.
 */
#include "engine/template/detail/Placement.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

namespace {

// Anchors and pivot as fractions of a rectangle, with x running from left to right and y from
// bottom to top: "top-left" is {0, 1}. An axis whose min and max differ is stretched.
struct Preset {
    const char* name;
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 pivot;
};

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

// Joins the names in table order for the error message, so a new preset shows up there by itself.
std::string PresetNames() {
    std::string out;
    for (const Preset& p : PRESETS) out += (out.empty() ? "" : ", ") + std::string(p.name);
    return out;
}

// Both bounds are inclusive: with 2 and 3, [1, 2] and [1, 2, 3] pass while [1] does not.
bool CheckNumbers(const Json& j, std::size_t lo, std::size_t hi) {
    if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
    return std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); });
}

// Needs an array that starts with two numbers, as CheckNumbers confirms.
glm::vec2 Vec2(const Json& j) { return {j[0].get<float>(), j[1].get<float>()}; }

} // namespace

// Reports every bad key instead of stopping at the first; a block that is not an object gives a
// single message. An empty result means ApplyRect can read the block.
std::vector<std::string> CheckRect(const Json& rect) {
    std::vector<std::string> problems;
    if (!rect.is_object()) return {"\"rect\" must be an object"};
    for (auto it = rect.begin(); it != rect.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        if (k == "anchor") {
            // The kind is tested before the lookup because get<std::string> throws on a value that
            // is not a string.
            if (!v.is_string() || !FindPreset(v.get<std::string>()))
                problems.push_back("rect.anchor must be one of " + PresetNames());
        } else if (k == "anchorMin" || k == "anchorMax" || k == "pivot" || k == "pos" || k == "size" || k == "offsetMin" ||
                   k == "offsetMax") {
            if (!CheckNumbers(v, 2, 2)) problems.push_back("rect." + k + " must be [x, y]");
        } else if (k == "scale") {
            // The third number may be left out here; ApplyRect then uses 1 for z.
            if (!v.is_number() && !CheckNumbers(v, 2, 3)) problems.push_back("rect.scale must be a number or [x, y(, z)]");
        } else if (k == "rotation" || k == "z") {
            if (!v.is_number()) problems.push_back("rect." + k + " must be a number");
        } else {
            problems.push_back("unknown key 'rect." + k + "'");
        }
    }
    return problems;
}

std::vector<std::string> CheckTransform(const Json& t) {
    std::vector<std::string> problems;
    if (!t.is_object()) return {"\"transform\" must be an object"};
    for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string& k = it.key();
        if (k == "position" || k == "rotation") {
            if (!CheckNumbers(it.value(), 3, 3)) problems.push_back("transform." + k + " must be [x, y, z]");
        } else if (k == "scale") {
            // Unlike the rect's scale, an array here needs all three numbers.
            if (!it.value().is_number() && !CheckNumbers(it.value(), 3, 3))
                problems.push_back("transform.scale must be a number or [x, y, z]");
        } else {
            problems.push_back("unknown key 'transform." + k + "'");
        }
    }
    return problems;
}

// The preset goes first and the single keys after it, so an explicit "pivot" or "size" wins over
// what the preset set.
void ApplyRect(RectTransform& rt, const Json& rect) {
    if (!rect.is_object()) return;
    if (rect.contains("anchor")) {
        if (const Preset* p = FindPreset(rect["anchor"].get<std::string>())) {
            rt.anchorMin = p->min;
            rt.anchorMax = p->max;
            rt.pivot = p->pivot;
            // A stretched axis fills its parent unless a size is given.
            const bool stretchX = p->min.x != p->max.x;
            const bool stretchY = p->min.y != p->max.y;
            // For "stretch-top" min is (0, 1) and max is (1, 1), so just x is stretched: x size
            // and position become 0 while y keeps its values. A "size" of [0, 40] further down
            // then sets the height. Presets that stretch nothing, such as "center", leave size and
            // position alone.
            if (stretchX) rt.sizeDelta.x = 0.0f;
            if (stretchY) rt.sizeDelta.y = 0.0f;
            if (stretchX) rt.anchoredPosition.x = 0.0f;
            if (stretchY) rt.anchoredPosition.y = 0.0f;
        }
    }
    if (rect.contains("anchorMin")) rt.anchorMin = Vec2(rect["anchorMin"]);
    if (rect.contains("anchorMax")) rt.anchorMax = Vec2(rect["anchorMax"]);
    if (rect.contains("pivot")) rt.pivot = Vec2(rect["pivot"]);
    if (rect.contains("size")) rt.sizeDelta = Vec2(rect["size"]);
    if (rect.contains("pos")) rt.anchoredPosition = Vec2(rect["pos"]);
    // The offsets come after anchors, pivot, size and position, so the setters work on the final
    // values of those and have the last word where they overlap.
    if (rect.contains("offsetMin")) rt.SetOffsetMin(Vec2(rect["offsetMin"]));
    if (rect.contains("offsetMax")) rt.SetOffsetMax(Vec2(rect["offsetMax"]));
    if (rect.contains("scale")) {
        const Json& s = rect["scale"];
        // A single number scales x and y and leaves z at 1: 2 gives (2, 2, 1).
        if (s.is_number()) rt.localScale = glm::vec3(s.get<float>(), s.get<float>(), 1.0f);
        else rt.localScale = glm::vec3(s[0].get<float>(), s[1].get<float>(), s.size() > 2 ? s[2].get<float>() : 1.0f);
    }
    // One angle, about z; the angles about x and y are set to 0.
    if (rect.contains("rotation")) rt.SetLocalEulerAngles({0.0f, 0.0f, rect["rotation"].get<float>()});
    // Writes just the depth and leaves the other two components of the local position alone.
    if (rect.contains("z")) rt.localPosition.z = rect["z"].get<float>();
}

void ApplyTransform(Transform& t, const Json& transform) {
    if (!transform.is_object()) return;
    auto v3 = [](const Json& j) { return glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()); };
    if (transform.contains("position")) t.localPosition = v3(transform["position"]);
    if (transform.contains("rotation")) t.SetLocalEulerAngles(v3(transform["rotation"]));
    if (transform.contains("scale")) {
        const Json& s = transform["scale"];
        // A single number applies to all three axes here, z included: 2 gives (2, 2, 2).
        t.localScale = s.is_number() ? glm::vec3(s.get<float>()) : v3(s);
    }
    // Position and scale are written directly to the fields, so the transform is told about the
    // change once, after the last of them.
    t.MarkChanged();
}

} // namespace engine::detail
