/*
 * Keeps parsed templates and style sheets in two per-path maps and hands them out as shared
 * pointers to const. A load looks in the map first; on a miss it reads the text through the
 * engine's resources and gives it to the parser, which calls back into the same object for nested
 * templates and included style sheets. Failures are kept too, as null entries, so a bad path is
 * not read again until Clear. The folder listing at the end stands apart: it walks the disk and
 * touches neither map.
 */
#include "engine/template/Template.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/io/Resources.h"
#include "engine/template/detail/TemplateParser.h"
#include "engine/template/detail/TemplatePlan.h"

namespace engine {

using detail::Json;
using detail::TemplateNode;

Template::Template(std::string p, std::unique_ptr<TemplateNode> r, int problemCount)
    : path(std::move(p)), root(std::move(r)), problems(problemCount) {}
Template::~Template() = default;

struct TemplateLibrary::Impl final : detail::TemplateSource {
    Engine& engine;
    // A null value means the path was tried and failed; an absent key means it was not tried yet.
    std::unordered_map<std::string, std::shared_ptr<const Template>> templates;
    std::unordered_map<std::string, std::shared_ptr<const Json>> styleSheets;

    explicit Impl(Engine& e) : engine(e) {}

    // Does not store its result, but nested templates met on the way go through Load and are
    // stored. Without a graphics system the sprite pointer is null and sprite names go unchecked.
    std::shared_ptr<const Template> Parse(std::string_view text, const std::string& path) {
        GraphicsAssets* graphics = engine.GetSystem<GraphicsAssets>();
        const detail::ValueChecks checks{engine.GetTypes(), graphics ? &graphics->Sprites() : nullptr,
                                         &engine.GetResources()};
        return detail::ParseTemplate(text, path, checks, *this);
    }

    std::shared_ptr<const Template> Load(const std::string& path) override {
        if (auto it = templates.find(path); it != templates.end()) return it->second;
        std::shared_ptr<const Template> result;
        if (const auto text = engine.GetResources().LoadText(path)) {
            result = Parse(*text, path);
        } else {
            LogError("template " + path + " does not exist under the assets folder");
        }
        // The entry appears only after the parse has returned, so a template that nests itself is
        // not found here; the parser's loading list stops that recursion. Nested loads may have
        // grown the map meanwhile, hence the fresh lookup by key.
        templates[path] = result;
        return result;
    }

    // The first result for a path wins: if an entry exists, even a null one, the given text is
    // ignored.
    std::shared_ptr<const Template> LoadFromText(const std::string& path, std::string_view text) {
        if (auto it = templates.find(path); it != templates.end()) return it->second;
        std::shared_ptr<const Template> result = Parse(text, path);
        templates[path] = result;
        return result;
    }

    // The error is written only by the call that fails. Later calls return the stored null and
    // leave it untouched.
    std::shared_ptr<const Json> StyleSheet(const std::string& path, std::string& error) override {
        if (auto it = styleSheets.find(path); it != styleSheets.end()) return it->second;
        std::shared_ptr<const Json> result;
        const auto text = engine.GetResources().LoadText(path);
        Json j;
        if (!text) {
            error = "style sheet '" + path + "' does not exist";
        } else if (const JsonResult parsed = ParseJson(*text, j); !parsed) {
            error = "style sheet '" + path + "': " + parsed.error;
        } else if (!j.is_object() || !j.contains("styleSheet") || !j.contains("styles") || !j["styles"].is_object()) {
            error = "'" + path + "' is not a style sheet ({\"styleSheet\": 1, \"styles\": {...}})";
        } else {
            result = std::make_shared<const Json>(j["styles"]);
        }
        styleSheets[path] = result;
        return result;
    }
};

TemplateLibrary::TemplateLibrary(Engine& engine) : impl(std::make_unique<Impl>(engine)) {}
TemplateLibrary::~TemplateLibrary() = default;

TemplateLibrary* TemplateLibrary::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<TemplateLibrary>() : nullptr;
}

std::shared_ptr<const Template> TemplateLibrary::Load(std::string_view path) { return impl->Load(std::string(path)); }

std::shared_ptr<const Template> TemplateLibrary::LoadFromText(std::string_view path, std::string_view text) {
    return impl->LoadFromText(std::string(path), text);
}

// True with a null template means the path failed earlier, so callers must test the return value
// and not the pointer. On false, out is left as it was.
bool TemplateLibrary::Cached(std::string_view path, std::shared_ptr<const Template>& out) const {
    const auto it = impl->templates.find(std::string(path));
    if (it == impl->templates.end()) return false;
    out = it->second;
    return true;
}

std::shared_ptr<const Template> TemplateLibrary::Parse(std::string_view text, std::string name) {
    return impl->Parse(text, name);
}

void TemplateLibrary::Clear() {
    impl->templates.clear();
    impl->styleSheets.clear();
}

// Drops templates that nobody but the map holds. Null entries have a use count of 0 and stay, so
// failures remain remembered.
std::size_t TemplateLibrary::ReleaseUnreferenced() {
    std::size_t dropped = 0;
    // A nested template is held by its outer one too: repeat until a pass drops nothing.
    while (const std::size_t n = std::erase_if(impl->templates, [](const auto& entry) {
               return entry.second && entry.second.use_count() == 1;
           }))
        dropped += n;
    // Parsers copy the styles they need, so a finished parse does not keep a sheet alive. Sheets
    // are not part of the returned count.
    std::erase_if(impl->styleSheets, [](const auto& entry) { return entry.second.use_count() == 1; });
    return dropped;
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
    TemplateLibrary* lib = TemplateLibrary::Current();
    return lib ? lib->Load(path) : nullptr;
}

std::size_t Resources::UnloadUnusedAssets() {
    TemplateLibrary* lib = TemplateLibrary::Current();
    return lib ? lib->ReleaseUnreferenced() : 0;
}

std::vector<std::string> ListTemplates(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    // The error-code overloads end the walk instead of throwing; a missing folder gives an empty
    // list.
    for (auto it = fs::recursive_directory_iterator(assetsDir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("\"template\"") == std::string::npos) continue;   // tables: no need to parse
        nlohmann::json j;
        // The text search above also hits a nested "template" key or a plain string, so the
        // top-level key is confirmed here.
        if (!ParseJson(text, j) || !j.is_object() || !j.contains("template")) continue;
        std::string rel = fs::relative(it->path(), assetsDir, ec).generic_string();
        // The extension test above means the name ends in these five characters: "UI/Home.json"
        // becomes "UI/Home", the form Load takes.
        rel.resize(rel.size() - 5);   // ".json"
        out.push_back(rel);
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
