/*
 * Finds an object below another by a slash-separated path of names. The path is cut into segments,
 * and each step looks among the direct children of the object reached so far. A step must lead to
 * exactly one child, either because the name is unique or because an index picks one; otherwise
 * the search ends with a reason.
 */
#include "engine/template/Template.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

namespace {

struct Segment {
    std::string name;
    // -1 means no index was written, so the name has to be unique among the children.
    int index = -1;
};

/// "Row" or "Row[2]"; false for an empty name.
bool ParseSegment(std::string_view s, Segment& out) {
    out.index = -1;
    if (!s.empty() && s.back() == ']') {
        const std::size_t open = s.rfind('[');
        if (open != std::string_view::npos) {
            // For "Row[2]" the bracket is at 3 and the length is 6, so one character is taken from
            // position 4: "2".
            const std::string_view digits = s.substr(open + 1, s.size() - open - 2);
            int value = 0;
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // The whole text between the brackets must be a number from 0 up that fits an int.
            // Otherwise, as in "Row[]", "Row[x]" or "Row[-1]", the segment is taken as a literal
            // name, brackets included.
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

Ref<GameObject> FindChildByPath(const GameObject& from, std::string_view path, std::string* error) {
    const GameObject* current = &from;
    if (path.empty() || path == ".") return Ref<GameObject>(const_cast<GameObject*>(current));
    std::size_t start = 0;
    // `<=` lets a trailing slash produce one more, empty segment, so "Frame/" is refused instead
    // of being read as "Frame".
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        Segment seg;
        if (!ParseSegment(path.substr(start, end - start), seg) || seg.name == "..") {
            if (error) *error = "'" + std::string(path) + "' is not a path inside the template";
            return {};
        }
        std::vector<const GameObject*> matches;
        // Looks at direct children in their order, without regard to whether they are active;
        // destroyed ones are left out.
        for (const Transform* child : current->GetTransform().Children()) {
            if (!child->IsDestroyed() && child->GetGameObject().name == seg.name) matches.push_back(&child->GetGameObject());
        }
        const std::string soFar(path.substr(0, end));
        // The index counts children of that name, not all children: among Row, Label, Row, Row,
        // "Row[2]" is the fourth child. It starts at 0, so with two matches an index of 2 is an
        // error.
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
        if (end == path.size()) break;
        start = end + 1;
    }
    return Ref<GameObject>(const_cast<GameObject*>(current));
}

} // namespace engine
