#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

class Engine;

namespace detail {
struct TemplateNode;
}

/// A parsed template (docs/template-format.md): an object tree with components and their values,
/// styles merged, types and keys checked, nested templates loaded. Immutable; `Resources::Load`
/// hands out shared ones and `Instantiate` builds copies.
class Template {
public:
    /// `problems`: how many problems parsing found (each was logged).
    Template(std::string path, std::unique_ptr<detail::TemplateNode> root, int problems = 0);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Path() const { return path; }
    const detail::TemplateNode& Root() const { return *root; }
    /// Problems found while parsing (each was also logged as an error); the template still builds
    /// without the parts in question.
    int ProblemCount() const { return problems; }

private:
    std::string path;
    std::unique_ptr<detail::TemplateNode> root;
    int problems = 0;
};

/// Builds the template's tree under `parent` (keeping its local placement). References are bound
/// by their paths inside the copy, active or not; a missing or ambiguous target, a missing required
/// reference or a call to an unknown method is logged with template, object and field. Awake and
/// OnEnable run once everything is bound, and only when `activate` (and the root's own flag) say
/// so: with `activate` false the root stays inactive.
Ref<GameObject> Instantiate(const Template& tpl, Ref<Transform> parent = {}, bool activate = true);
Ref<GameObject> Instantiate(const std::shared_ptr<const Template>& tpl, Ref<Transform> parent = {}, bool activate = true);

/// The object at `path` below `from` ("Frame/Sliders/BGM", "Rows/Row[2]" for the third child named
/// Row; "" or "." is `from` itself), inactive ones included. Null when nothing or more than one
/// object matches, with the reason in `error`.
Ref<GameObject> FindChildByPath(const GameObject& from, std::string_view path, std::string* error = nullptr);

/// Resource paths (without extension) of every template under the assets folder: the JSON files
/// whose top level has the "template" key.
std::vector<std::string> ListTemplates(const std::string& assetsDir);

/// Parsed templates and style sheets by resource path, loaded once per engine.
class TemplateLibrary : public EngineSystem {
public:
    explicit TemplateLibrary(Engine& engine);
    ~TemplateLibrary() override;
    static TemplateLibrary* Current();

    /// The template at `path`, or null (with an error logged once) when it is missing or not a
    /// template.
    std::shared_ptr<const Template> Load(std::string_view path);
    /// The template at `path` from text already read from that file (asynchronous loads): the
    /// cached one when there is one, else `text` parsed and cached as `Load` would.
    std::shared_ptr<const Template> LoadFromText(std::string_view path, std::string_view text);
    /// True when `path` was loaded before, successfully or not; `out` then holds the result.
    bool Cached(std::string_view path, std::shared_ptr<const Template>& out) const;
    /// Parses template text that has no file (tests, tools); not cached.
    std::shared_ptr<const Template> Parse(std::string_view text, std::string name);
    void Clear();
    /// Drops the parsed templates and style sheets that nothing outside the cache holds (nested
    /// templates go once their last holder went); failed loads stay cached, so a broken file is
    /// still reported once. Returns how many templates were dropped. A later `Load` parses again.
    std::size_t ReleaseUnreferenced();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
