#include "engine/template/TemplateRequest.h"

#include "engine/core/Engine.h"
#include "engine/template/Template.h"

namespace engine {

TemplateLoader* TemplateLoader::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<TemplateLoader>() : nullptr;
}

TemplateRequest TemplateLoader::Load(std::string_view path) {
    auto state = std::make_shared<TemplateRequest::State>();
    state->path = std::string(path);
    TemplateLibrary* library = engine.GetSystem<TemplateLibrary>();
    // A path parsed before needs no read; it still completes at the next delivery point, so
    // callers see one timing whatever the cache holds.
    if (!library || !library->Cached(path, state->asset)) state->text = engine.GetResources().LoadTextAsync(path);
    pending.push_back(state);
    return TemplateRequest(state);
}

void TemplateLoader::Deliver() {
    if (pending.empty()) return;
    TemplateLibrary* library = engine.GetSystem<TemplateLibrary>();
    // Completing a request may start new loads from its waiters; they wait for the next frame.
    std::vector<std::shared_ptr<TemplateRequest::State>> ready;
    std::erase_if(pending, [&](const std::shared_ptr<TemplateRequest::State>& state) {
        if (state->text && !state->text->IsDone()) return false;
        ready.push_back(state);
        return true;
    });
    for (const auto& state : ready) {
        if (state->text) {
            // Another request may have parsed the same path meanwhile; the library keeps one.
            if (state->text->Succeeded() && library) state->asset = library->LoadFromText(state->path, state->text->Text());
            state->text.reset();
        }
        state->op.Complete();
    }
}

TemplateRequest LoadTemplateAsync(std::string_view path) {
    if (TemplateLoader* loader = TemplateLoader::Current()) return loader->Load(path);
    auto state = std::make_shared<TemplateRequest::State>();
    state->path = std::string(path);
    state->op.Complete();
    return TemplateRequest(state);
}

} // namespace engine
