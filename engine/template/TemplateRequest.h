#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineSystem.h"
#include "engine/io/Resources.h"

namespace engine {

class Engine;
class Template;

/// One asynchronous template load, its own handle per call: `co_await request.Operation()` in a
/// routine, then `Asset()`. Done at a later frame's delivery point, never in the frame it began.
class TemplateRequest {
public:
    struct State {
        std::string path;
        AsyncOperation op;
        std::optional<ResourceRequest> text;   // none when the template was parsed before
        std::shared_ptr<const Template> asset;
    };
    explicit TemplateRequest(std::shared_ptr<State> s) : state(std::move(s)) {}

    const std::string& Path() const { return state->path; }
    bool IsDone() const { return state->op.IsDone(); }
    /// The parsed template once done; null while loading, and when the file is missing (the
    /// resource layer warns) or is not a template (the parse errors are logged once per path).
    const std::shared_ptr<const Template>& Asset() const { return state->asset; }
    const AsyncOperation& Operation() const { return state->op; }

private:
    std::shared_ptr<State> state;
};

/// Reads template files on the resource loader's thread and parses them on the main thread at the
/// delivery point, into the same per-path cache as `Resources::Load`, so a path parsed once is
/// shared by every later load, synchronous or not.
class TemplateLoader : public EngineSystem {
public:
    explicit TemplateLoader(Engine& engine) : engine(engine) {}
    static TemplateLoader* Current();

    TemplateRequest Load(std::string_view path);
    void Deliver() override;

private:
    Engine& engine;
    std::vector<std::shared_ptr<TemplateRequest::State>> pending;
};

/// Starts loading the template at a resource path ("Rondix/Prefabs/UI/Home"). Without a running
/// engine the request is done at once and holds nothing.
TemplateRequest LoadTemplateAsync(std::string_view path);

} // namespace engine
