/*
 * Turns template JSON into a tree of nodes, reporting problems and carrying on where it can. The
 * top level is checked first, then styles are collected, then the tree is walked from the root: a
 * node lays its own keys over its styles, splits the result into settings and component plans, and
 * then reads its nested template, overrides and children. Field values are tried through
 * ValueReader without a destination, so they are checked here and written to no object. Nested
 * templates and style sheets come from the TemplateSource, whose loading list spans nested parses
 * and exposes cycles and excess depth.
 */
#include "engine/template/detail/TemplateParser.h"

#include <algorithm>
#include <span>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/LogEscape.h"
#include "engine/core/TypeRegistry.h"
#include "engine/template/Template.h"
#include "engine/template/detail/Placement.h"
#include "engine/template/detail/ValueReader.h"

namespace engine::detail {

namespace {

// Compared with the number of templates being parsed at once, the outermost included: with 16 on
// the loading list, a 17th is refused.
constexpr std::size_t MAX_NESTING = 16;
// Bounds the recursion of ParseNode. The root is depth 0, so depth 64 is accepted and 65 refused;
// a nested template is parsed separately and starts again at 0.
constexpr int MAX_OBJECT_DEPTH = 64;
// Keys that ParseSettings passes over in silence because ParseNode reads them itself.
constexpr std::string_view NODE_KEYS[] = {"style", "children", "template", "overrides"};

bool IsComponentKey(const std::string& key) { return !key.empty() && key[0] >= 'A' && key[0] <= 'Z'; }

/// Merges `from` (but its key `skip`) into `into` key by key; objects under the same key merge
/// one level deeper, so the later one wins field by field.
void MergeOver(Json& into, const Json& from, std::string_view skip = {}) {
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (!skip.empty() && it.key() == skip) continue;
        // With {"rect": {"a": 1, "b": 2}} below and {"rect": {"b": 3}} on top, the result keeps a
        // = 1 and takes b = 3. Objects further down, and arrays, are replaced whole.
        if (into.contains(it.key()) && into[it.key()].is_object() && it.value().is_object())
            into[it.key()].update(it.value());
        else
            into[it.key()] = it.value();
    }
}

/// One parse of one template's text.
class Parser {
public:
    // The checks and the source are held by reference and must outlive the parser.
    Parser(std::string path, const ValueChecks& checks, TemplateSource& source)
        : templatePath(std::move(path)), checks(checks), source(source) {}

    // Returns null when the text does not parse, is not a template or has no root. Other problems
    // are logged and counted, and a template still comes back without the parts that could not be
    // used.
    std::shared_ptr<const Template> Run(std::string_view text) {
        Json j;
        if (const JsonResult parsed = ParseJson(text, j); !parsed) {
            Error("", parsed.error);
            return nullptr;
        }
        if (!j.is_object() || !j.contains("template")) {
            Error("", "not a template (no top-level \"template\" key)");
            return nullptr;
        }
        // A wrong version is reported but does not stop the parse.
        if (!j["template"].is_number_integer() || j["template"].get<int>() != 1)
            Error("", "\"template\" must be 1 (the format version)");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k != "template" && k != "generatedBy" && k != "include" && k != "styles" && k != "root")
                Error("", "unknown top-level key '" + EscapeForLog(k) + "'");
        }
        // Includes go first so that the template's own styles replace included ones of the same
        // name.
        if (j.contains("include")) ReadIncludes(j["include"]);
        if (j.contains("styles")) ReadStyles(j["styles"]);
        if (!j.contains("root")) {
            Error("", "no \"root\" object");
            return nullptr;
        }
        auto root = std::make_unique<TemplateNode>();
        // Copied because a default name may be added. A root without a name takes the last part of
        // the path, so "UI/Home" gives "Home"; a root that nests another template is left without
        // one.
        Json rootJson = j["root"];
        if (rootJson.is_object() && !rootJson.contains("name") && !rootJson.contains("template")) {
            const std::size_t slash = templatePath.rfind('/');
            rootJson["name"] = slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
        }
        // The path must be on the list while the nodes are parsed, since ParseNested searches it
        // for cycles, and must come off afterwards so that a sibling may nest the same template
        // again.
        source.loading.push_back(templatePath);
        ParseNode(rootJson, "", false, 0, *root);
        source.loading.pop_back();
        return std::make_shared<Template>(templatePath, std::move(root), problems);
    }

private:
    // Raises the count that ends up in the Template. The location is escaped because it is built
    // from names in the template text.
    void Error(const std::string& where, const std::string& what) {
        ++problems;
        const std::string at = where.empty() ? std::string("(root)") : EscapeForLog(where, 2 * LOG_QUOTE_MAX_BYTES);
        LogError("template " + templatePath + ": " + at + ": " + what);
    }

    void ReadIncludes(const Json& include) {
        std::vector<std::string> paths;
        if (include.is_string()) {
            paths.push_back(include.get<std::string>());
        } else if (include.is_array()) {
            for (const Json& p : include)
                if (p.is_string()) paths.push_back(p.get<std::string>());
                else Error("include", "style sheet paths must be strings");
        } else {
            Error("include", "include must be a path or a list of paths");
        }
        // Sheets apply in listed order, and a later style replaces an earlier one of the same name
        // as a whole, without merging fields.
        for (const std::string& p : paths) {
            std::string error;
            const std::shared_ptr<const Json> sheet = source.StyleSheet(p, error);
            // Tested apart from the pointer: a sheet that failed in an earlier parse comes back
            // null with no message and is not reported again.
            if (!error.empty()) Error("include", error);
            if (sheet)
                for (auto it = sheet->begin(); it != sheet->end(); ++it) styles[it.key()] = it.value();
        }
    }

    void ReadStyles(const Json& own) {
        if (!own.is_object()) {
            Error("styles", "styles must map names to values");
            return;
        }
        // A style that is not an object is skipped, so an included style of the same name stays in
        // force.
        for (auto it = own.begin(); it != own.end(); ++it) {
            if (!it.value().is_object()) Error("styles", "style '" + EscapeForLog(it.key()) + "' must be an object");
            else styles[it.key()] = it.value();
        }
    }

    /// Checks a component's field values, dropping (and reporting) those that cannot be used.
    bool CheckComponentValues(const TypeInfo& type, Json& values, const std::string& where) {
        // Returns false only when the value is not an object at all. Single bad fields are removed
        // and the rest of the component is kept.
        if (!values.is_object()) {
            Error(where, type.name + ": expected an object of field values");
            values = Json::object();
            return false;
        }
        ValueReader reader;
        reader.types = &checks.types;
        reader.sprites = checks.sprites;
        reader.resources = checks.resources;
        std::vector<std::string> warnings;
        reader.warnings = &warnings;
        // Keys are gathered and erased after the loop, because erasing during it would invalidate
        // the iterator.
        std::vector<std::string> drop;
        for (auto it = values.begin(); it != values.end(); ++it) {
            // Not looked up among the type's fields; ParseComponents moves it from the values into
            // the plan.
            if (it.key() == "enabled") {
                if (!it.value().is_boolean()) {
                    Error(where, type.name + ".enabled must be true or false");
                    drop.push_back(it.key());
                }
                continue;
            }
            const FieldInfo* field = nullptr;
            for (const FieldInfo& f : type.fields)
                if (f.name == it.key()) field = &f;
            if (!field) {
                Error(where, type.name + " has no field '" + EscapeForLog(it.key()) + "'");
                drop.push_back(it.key());
                continue;
            }
            // Cleared per field so that a warning is reported under the field that caused it.
            // Warnings count as problems, but the value is kept.
            warnings.clear();
            // The null destination makes this a check without a write.
            if (!reader.Read(*field->type, it.value(), nullptr, "")) {
                Error(where, type.name + "." + it.key() + ": " + reader.error);
                drop.push_back(it.key());
            }
            for (const std::string& w : warnings) Error(where, type.name + "." + it.key() + ": " + w);
        }
        for (const std::string& k : drop) values.erase(k);
        return true;
    }

    /// Component entries of a node or override: type keys mapped to objects (or arrays of them).
    void ParseComponents(const Json& entries, const std::string& where, bool plain, std::vector<ComponentPlan>& out) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const TypeInfo* type = checks.types.Find(it.key());
            if (!type) {
                Error(where, "unknown component type '" + EscapeForLog(it.key()) + "'");
                continue;
            }
            const bool transform = type->name == "Transform" || type->name == "RectTransform";
            // Rejects the transform type of the other kind: for a plain object, "RectTransform"
            // compares true with false and is refused, while "Transform" passes.
            if (transform && plain != (type->name == "Transform")) {
                Error(where, type->name + " does not match the object's transform (" +
                                 (plain ? std::string("Transform") : std::string("RectTransform")) + ")");
                continue;
            }
            // The two transform types are exempt from the need for a create function.
            if (!transform && !type->create) {
                Error(where, "component type '" + EscapeForLog(it.key()) + "' cannot be created (abstract)");
                continue;
            }
            // An array yields one plan per element, so a node can carry several components of one
            // type; a single object is treated as a list of one.
            std::vector<Json> items;
            if (it.value().is_array()) {
                for (const Json& v : it.value()) items.push_back(v);
            } else {
                items.push_back(it.value());
            }
            for (Json& values : items) {
                ComponentPlan plan;
                plan.type = type;
                if (!CheckComponentValues(*type, values, where)) continue;
                // Known to be a boolean here, since CheckComponentValues has dropped other kinds.
                // It is erased so that the plan's values hold nothing but fields.
                if (values.contains("enabled")) {
                    plan.enabled = values["enabled"].get<bool>();
                    values.erase("enabled");
                }
                plan.values = values;
                out.push_back(std::move(plan));
            }
        }
    }

    /// Settings of a node or override: name, active, tag, layer, rect or transform, and component
    /// values. Keys in `nodeKeys` belong to the node and are read elsewhere.
    void ParseSettings(const Json& j, const std::string& where, bool plain, ObjectSettings& settings,
                       std::span<const std::string_view> nodeKeys) {
        // Component entries are collected during the loop and parsed together after it.
        Json components = Json::object();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const Json& v = it.value();
            if (k == "name") {
                if (v.is_string()) settings.name = v.get<std::string>();
                else Error(where, "name must be a string");
            } else if (k == "active") {
                if (v.is_boolean()) settings.active = v.get<bool>();
                else Error(where, "active must be true or false");
            } else if (k == "tag") {
                if (v.is_string()) settings.tag = v.get<std::string>();
                else Error(where, "tag must be a string");
            } else if (k == "layer") {
                if (v.is_number_integer()) settings.layer = v.get<int>();
                else Error(where, "layer must be an integer");
            } else if (k == "rect") {
                if (plain) {
                    Error(where, "\"rect\" on an object with a plain transform (use \"transform\")");
                    continue;
                }
                // One problem discards the whole rect, so a half-valid one does not reach the
                // settings. The transform below follows the same rule.
                const auto found = CheckRect(v);
                for (const std::string& p : found) Error(where, p);
                if (found.empty()) {
                    if (settings.rect.is_null()) settings.rect = v;
                    else settings.rect.update(v);
                }
            } else if (k == "transform") {
                if (!plain) {
                    Error(where, "\"transform\" on a screen object (use \"rect\")");
                    continue;
                }
                const auto found = CheckTransform(v);
                for (const std::string& p : found) Error(where, p);
                if (found.empty()) settings.transform = v;
            } else if (IsComponentKey(k)) {
                components[k] = v;
            } else if (std::find(nodeKeys.begin(), nodeKeys.end(), k) == nodeKeys.end()) {
                // Reached by lowercase keys that are neither settings nor in nodeKeys, so a
                // misspelt setting is reported rather than lost.
                Error(where, "unknown key '" + EscapeForLog(k) + "'");
            }
        }
        ParseComponents(components, where, plain, settings.components);
    }

    /// Styles named by the node, merged in order (later ones win), as a node-like object.
    Json MergedStyles(const Json& styleRef, const std::string& where) {
        Json merged = Json::object();
        std::vector<std::string> names;
        if (styleRef.is_string()) {
            names.push_back(styleRef.get<std::string>());
        } else if (styleRef.is_array()) {
            for (const Json& n : styleRef) {
                if (n.is_string()) names.push_back(n.get<std::string>());
                else Error(where, "style names must be strings");
            }
        } else {
            Error(where, "style must be a name or a list of names");
        }
        // For ["base", "wide"], fields set by both come from "wide", and fields set by "base"
        // alone survive. An unknown name is reported and the others still apply.
        for (const std::string& name : names) {
            if (!styles.contains(name)) {
                Error(where, "unknown style '" + EscapeForLog(name) + "'");
                continue;
            }
            MergeOver(merged, styles[name]);
        }
        return merged;
    }

    void ParseNested(const Json& nestedPath, const std::string& where, TemplateNode& node) {
        if (!nestedPath.is_string()) {
            Error(where, "template must be a resource path");
            return;
        }
        const std::string path = nestedPath.get<std::string>();
        // Must come before the load: a template still being parsed has no cache entry yet, so
        // loading it again would recurse without end.
        if (std::find(source.loading.begin(), source.loading.end(), path) != source.loading.end()) {
            Error(where, "template '" + EscapeForLog(path) + "' contains itself");
        } else if (source.loading.size() >= MAX_NESTING) {
            Error(where, "templates nested more than " + std::to_string(MAX_NESTING) + " deep");
        } else {
            node.nested = source.Load(path);
            // The nested root decides the kind of transform. Children of this node are parsed
            // later and inherit it from here.
            if (!node.nested) Error(where, "nested template '" + EscapeForLog(path) + "' could not be loaded");
            else node.plainTransform = node.nested->Root().plainTransform;
        }
    }

    void ParseOverrides(const Json& o, const std::string& where, TemplateNode& node) {
        if (!o.is_object()) {
            Error(where, "overrides must map paths to values");
            return;
        }
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!it.value().is_object()) {
                Error(where, "override '" + EscapeForLog(it.key()) + "' must be an object");
                continue;
            }
            const std::string at = where + " overrides[" + it.key() + "]";
            ObjectSettings settings;
            // The kind of the overridden object is not known until it exists; rect and transform
            // are both accepted and checked against it then.
            Json value = it.value();
            // Taken out before ParseSettings runs, because that call is told the object is not
            // plain and would refuse a transform. An explicit null counts as not given.
            Json rect = value.contains("rect") ? value["rect"] : Json();
            Json transform = value.contains("transform") ? value["transform"] : Json();
            value.erase("rect");
            value.erase("transform");
            // With no node keys passed, "style", "children", "template" and "overrides" are
            // reported as unknown inside an override.
            ParseSettings(value, at, false, settings, std::span<const std::string_view>());
            if (!rect.is_null()) {
                const auto found = CheckRect(rect);
                for (const std::string& p : found) Error(at, p);
                if (found.empty()) settings.rect = rect;
            }
            if (!transform.is_null()) {
                const auto found = CheckTransform(transform);
                for (const std::string& p : found) Error(at, p);
                if (found.empty()) settings.transform = transform;
            }
            // Kept as a list of path and settings pairs, in the order the keys were visited.
            node.overrides.emplace_back(it.key(), std::move(settings));
        }
    }

    void ParseChildren(const Json& children, const std::string& where, int depth, TemplateNode& node) {
        if (!children.is_array()) {
            Error(where, "children must be an array");
            return;
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            TemplateNode child;
            const Json& c = children[i];
            // The name serves messages and the node's location. An unnamed second child of "Panel"
            // becomes "Panel/[1]", and a child of the root has no leading slash.
            const std::string childName = c.is_object() && c.contains("name") && c["name"].is_string()
                                              ? c["name"].get<std::string>()
                                              : "[" + std::to_string(i) + "]";
            ParseNode(c, where.empty() ? childName : where + "/" + childName, node.plainTransform, depth + 1, child);
            // Added even when ParseNode gave up on it, so later siblings keep their positions.
            node.children.push_back(std::move(child));
        }
    }

    void ParseNode(const Json& j, const std::string& where, bool parentPlain, int depth, TemplateNode& node) {
        node.where = where;
        if (!j.is_object()) {
            Error(where, "a node must be an object");
            return;
        }
        if (depth > MAX_OBJECT_DEPTH) {
            Error(where, "objects nested too deeply");
            return;
        }
        // A node with "transform" is a scene object; with "rect" a screen object; otherwise it takes
        // its parent's kind (a root takes a screen object's).
        node.plainTransform = j.contains("transform") || (parentPlain && !j.contains("rect"));
        Json merged = j.contains("style") ? MergedStyles(j["style"], where) : Json::object();
        // The node's own keys go on last and so win over its styles. "style" is left out because
        // it has just been resolved.
        MergeOver(merged, j, "style");
        if (merged.contains("rect") && merged.contains("transform")) Error(where, "both \"rect\" and \"transform\"");
        ParseSettings(merged, where, node.plainTransform, node.own, NODE_KEYS);

        // Read from the node itself and not from the merged object, so a style cannot supply a
        // nested template, overrides or children.
        if (j.contains("template")) {
            ParseNested(j["template"], where, node);
            if (j.contains("overrides")) ParseOverrides(j["overrides"], where, node);
        } else if (j.contains("overrides")) {
            Error(where, "overrides without a nested template");
        }
        // Must follow ParseNested, which may change the plainTransform that children inherit.
        if (j.contains("children")) ParseChildren(j["children"], where, depth, node);
    }

    std::string templatePath;
    const ValueChecks& checks;
    TemplateSource& source;
    // Included styles with the template's own laid over them; filled before the first node is
    // parsed.
    Json styles = Json::object();
    int problems = 0;
};

} // namespace

// A new parser for each text keeps styles and the problem count separate, so a nested template
// does not see the styles of the one around it.
std::shared_ptr<const Template> ParseTemplate(std::string_view text, const std::string& path, const ValueChecks& checks,
                                              TemplateSource& source) {
    Parser parser(path, checks, source);
    return parser.Run(text);
}

} // namespace engine::detail
