#include "net/X_Client.h"

#include <typeinfo>

#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

namespace {

engine::Ref<X_DatabaseManager> EnsureDatabaseManager(X_Client& client) {
    engine::Transform& parent = client.GetTransform();
    for (engine::Transform* childTransform : parent.Children()) {
        engine::GameObject& child = childTransform->GetGameObject();
        if (child.IsDestroyed() || child.name != X_Client::DATABASE_MANAGER_NAME) continue;
        if (auto db = child.GetComponent<X_DatabaseManager>()) return db;
        return child.AddComponent<X_DatabaseManager>();
    }
    const engine::Ref<engine::GameObject> child =
        engine::GameObject::Create(X_Client::DATABASE_MANAGER_NAME, engine::Ref<engine::Transform>(parent));
    return child->AddComponent<X_DatabaseManager>();
}

} // namespace

engine::Ref<X_Client> X_Client::Instance() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return {};
    engine::RefId& slot = engine->SingletonSlot(typeid(X_Client));
    engine::Ref<X_Client> client = engine::Ref<X_Client>::FromId(slot);
    if (client && !client->IsDestroyed()) return client;
    client = engine::FindObjectOfType<X_Client>();
    if (!client) {
        const engine::Ref<engine::GameObject> go = engine::GameObject::Create(OBJECT_NAME);
        engine::DontDestroyOnLoad(*go);
        client = go->AddComponent<X_Client>();
    }
    slot = client.Id();
    EnsureDatabaseManager(*client);
    return client;
}

engine::Ref<X_DatabaseManager> X_Client::DatabaseManager() {
    const engine::Ref<X_Client> client = Instance();
    if (!client) return {};
    return EnsureDatabaseManager(*client);
}
