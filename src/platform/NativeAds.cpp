#include "platform/NativeAds.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/net/HttpClient.h"
#include "foundation/SceneSingleton.h"
#include "platform/PlatformScript.h"

engine::Ref<NativeAds> NativeAds::Instance() {
    return FindOrCreateSingleton<NativeAds>(OBJECT_NAME);
}

void NativeAds::Init() {
    engine::Engine* engine = engine::Engine::Current();
    const std::string url =
        PlatformScript::BaseLink() + SWITCH_PATH + std::to_string(engine->GetRandom().Range(0, 1000));
    engine->GetSystem<engine::HttpClient>()->Get(url, engine::Action<const engine::HttpRequest&>(*this, &NativeAds::OnAnswer));
}

void NativeAds::OnAnswer(const engine::HttpRequest& request) {
    // An error or an empty answer leaves the switch as it is; the page is not asked again.
    if (!request.Succeeded() || request.Text().empty()) return;
    x = request.Text() != "1";
}
