#include "platform/NativeAds.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/net/HttpClient.h"
#include "platform/PlatformScript.h"

engine::Ref<NativeAds> NativeAds::Instance() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return {};
    engine::RefId& slot = engine->SingletonSlot(typeid(NativeAds));
    engine::Ref<NativeAds> ads = engine::Ref<NativeAds>::FromId(slot);
    if (ads && !ads->IsDestroyed()) return ads;
    ads = engine::FindObjectOfType<NativeAds>();
    if (!ads) {
        const engine::Ref<engine::GameObject> go = engine::GameObject::Create(OBJECT_NAME);
        engine::DontDestroyOnLoad(*go);
        ads = go->AddComponent<NativeAds>();
    }
    slot = ads.Id();
    return ads;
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
