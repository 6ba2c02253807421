#include "engine/core/Objects.h"

namespace engine {

namespace {
struct CopyPair {
    const GameObject* from;
    GameObject* to;
};

GameObject& CopyTree(Engine& engine, const GameObject& from, Transform* parent, bool activeSelf,
                     RefRemap& remap, std::vector<CopyPair>& pairs) {
    const Transform& ft = from.GetTransform();
    GameObject& to = engine.CreateGameObject(from.name, parent, activeSelf, &ft.GetTypeInfo());
    to.tag = from.tag;
    to.layer = from.layer;
    remap[RefKey(from.GetRefId())] = to.GetRefId();
    Transform& tt = to.GetTransform();
    // The transform's declared fields carry its placement (and a RectTransform's anchors).
    ft.GetTypeInfo().copyFields(ft, tt);
    remap[RefKey(ft.GetRefId())] = tt.GetRefId();
    pairs.push_back({&from, &to});
    for (const Component* c : from.Components()) {
        if (c == &ft || c->IsDestroyed()) continue;
        Component* copy = to.AddComponent(c->GetTypeInfo());
        if (!copy) continue;
        c->GetTypeInfo().copyFields(*c, *copy);
        copy->SetEnabled(c->IsEnabled());
        remap[RefKey(c->GetRefId())] = copy->GetRefId();
    }
    for (const Transform* child : ft.Children()) {
        if (child->IsDestroyed()) continue;
        const GameObject& cg = child->GetGameObject();
        CopyTree(engine, cg, &tt, cg.ActiveSelf(), remap, pairs);
    }
    return to;
}
} // namespace

Ref<GameObject> Instantiate(const GameObject& original, Ref<Transform> parent) {
    Engine* engine = Engine::Current();
    if (!engine || original.IsDestroyed()) return {};
    RefRemap remap;
    std::vector<CopyPair> pairs;
    // Built inactive so that no hook runs on a half-made copy.
    GameObject& root = CopyTree(*engine, original, parent.Get(), false, remap, pairs);
    for (const CopyPair& p : pairs) {
        for (Component* c : p.to->Components()) c->GetTypeInfo().remapRefs(*c, remap);
    }
    root.SetActive(original.ActiveSelf());
    return Ref<GameObject>(&root);
}

} // namespace engine
