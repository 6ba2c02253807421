#include "engine/core/Objects.h"

namespace engine {

namespace {
struct CopyPair {
    const GameObject* from;
    GameObject* to;
};

GameObject& CopyTree(Engine& engine, const GameObject& from, Transform* parent, bool activeSelf,
                     RefRemap& remap, std::vector<CopyPair>& pairs) {
    GameObject& to = engine.CreateGameObject(from.name, parent, activeSelf);
    to.tag = from.tag;
    to.layer = from.layer;
    remap[RefKey(from.GetRefId())] = to.GetRefId();
    const Transform& ft = from.GetTransform();
    Transform& tt = to.GetTransform();
    tt.localPosition = ft.localPosition;
    tt.localRotation = ft.localRotation;
    tt.localScale = ft.localScale;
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
