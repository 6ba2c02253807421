#include "engine/core/Objects.h"

namespace engine {

namespace {
struct CopyPair {
    const GameObject* from;
    GameObject* to;
};

/// One object of the tree to copy, with the index of its parent's entry.
struct Node {
    const GameObject* from;
    std::size_t parent;
};

void Snapshot(const GameObject& go, std::size_t parent, std::vector<Node>& out) {
    const std::size_t self = out.size();
    out.push_back({&go, parent});
    for (const Transform* child : go.GetTransform().Children())
        if (!child->IsDestroyed()) Snapshot(child->GetGameObject(), self, out);
}

GameObject& CopyObject(Engine& engine, const GameObject& from, Transform* parent, bool activeSelf, RefRemap& remap) {
    const Transform& ft = from.GetTransform();
    GameObject& to = engine.CreateGameObject(from.name, parent, activeSelf, &ft.GetTypeInfo());
    to.tag = from.tag;
    to.layer = from.layer;
    remap[RefKey(from.GetRefId())] = to.GetRefId();
    Transform& tt = to.GetTransform();
    // The transform's declared fields carry its placement (and a RectTransform's anchors).
    ft.GetTypeInfo().copyFields(ft, tt);
    remap[RefKey(ft.GetRefId())] = tt.GetRefId();
    for (const Component* c : from.Components()) {
        if (c == &ft || c->IsDestroyed()) continue;
        Component* copy = to.AddComponent(c->GetTypeInfo());
        if (!copy) continue;
        c->GetTypeInfo().copyFields(*c, *copy);
        copy->SetEnabled(c->IsEnabled());
        remap[RefKey(c->GetRefId())] = copy->GetRefId();
    }
    return to;
}
} // namespace

Ref<GameObject> Instantiate(const GameObject& original, Ref<Transform> parent) {
    Engine* engine = Engine::Current();
    if (!engine || original.IsDestroyed()) return {};
    // The tree is taken as it stands before the copy is added: a copy placed under the original,
    // or under one of its children, must not copy itself.
    std::vector<Node> nodes;
    Snapshot(original, 0, nodes);
    RefRemap remap;
    std::vector<CopyPair> pairs;
    pairs.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const GameObject& from = *nodes[i].from;
        // The root is built inactive so that no hook runs on a half-made copy.
        Transform* under = i == 0 ? parent.Get() : &pairs[nodes[i].parent].to->GetTransform();
        pairs.push_back({&from, &CopyObject(*engine, from, under, i != 0 && from.ActiveSelf(), remap)});
    }
    for (const CopyPair& p : pairs) {
        for (Component* c : p.to->Components()) c->GetTypeInfo().remapRefs(*c, remap);
    }
    GameObject& root = *pairs.front().to;
    root.SetActive(original.ActiveSelf());
    return Ref<GameObject>(&root);
}

} // namespace engine
