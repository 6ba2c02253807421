#pragma once
// Parsing template text into checked nodes. For engine/template's code only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/template/detail/TemplatePlan.h"

namespace engine {

class Template;
class TypeRegistry;
class SpriteCatalog;
class Resources;

namespace detail {

/// The library's side of a parse: nested templates and style sheets, each loaded once.
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    /// A nested template; null (with an error logged) when it is missing or not a template.
    virtual std::shared_ptr<const Template> Load(const std::string& path) = 0;
    /// The styles of a style sheet, null when it cannot be used. The reason goes to `error` the
    /// first time only: a failure is kept like a success, so it is reported once.
    virtual std::shared_ptr<const Json> StyleSheet(const std::string& path, std::string& error) = 0;

    /// Templates being parsed right now, outermost first: one that contains itself is refused.
    std::vector<std::string> loading;
};

/// What field values are checked against while parsing.
struct ValueChecks {
    TypeRegistry& types;
    const SpriteCatalog* sprites = nullptr;   // null: sprite names go unchecked
    const Resources* resources = nullptr;     // null: template names go unchecked
};

/// Parses one template. Each problem is logged as an error naming the template and the object,
/// counted in the result, and leaves out only the part in question; null when nothing can be
/// built (not JSON, not a template, no root).
std::shared_ptr<const Template> ParseTemplate(std::string_view text, const std::string& path, const ValueChecks& checks,
                                              TemplateSource& source);

} // namespace detail
} // namespace engine
