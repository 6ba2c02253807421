#pragma once
// What a parsed template holds: checked nodes ready to build. For engine/template's code only.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct TypeInfo;
class Template;

namespace detail {

/// Template values keep the order of keys as written: component order decides what
/// `GetComponent` finds first.
using Json = nlohmann::ordered_json;

/// A component to add (or, in an override, to change): its type, its enabled flag when given,
/// and field values already checked against the type.
struct ComponentPlan {
    const TypeInfo* type = nullptr;
    std::optional<bool> enabled;
    Json values = Json::object();
};

/// What a node (or an override) sets on one object; unset parts stay as they are.
struct ObjectSettings {
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<std::string> tag;
    std::optional<int> layer;
    Json rect;        // null when absent
    Json transform;   // null when absent
    std::vector<ComponentPlan> components;
};

/// One object of a template: its own settings and children, or a nested template with the
/// settings and overrides applied to the copy.
struct TemplateNode {
    std::string where;   // the node's path inside its template, for messages
    ObjectSettings own;
    bool plainTransform = false;
    std::vector<TemplateNode> children;
    std::shared_ptr<const Template> nested;
    std::vector<std::pair<std::string, ObjectSettings>> overrides;
};

} // namespace detail
} // namespace engine
