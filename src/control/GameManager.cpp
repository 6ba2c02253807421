// The controller's object, its start and the requests that the screens and the battle send.
#include "control/GameManager.h"

#include <optional>
#include <variant>

#include "battle/GameplayManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/Analytics.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/SocialSdk.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"

void GameManager::SendAnalyticEvent(const std::string& eventName, const std::string& parameterName,
                                    const engine::ServiceValue& value) {
    // Callable at any time: a missing engine or services system drops the event silently, and the
    // caller gets no sign of it.
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    auto* services = engine->GetSystem<engine::OutsideServices>();
    if (!services) return;
    services->Social().LogAppEvent(eventName, std::nullopt, {{parameterName, value}});
    services->GetAnalytics().LogEvent(eventName, parameterName, engine::ServiceValueText(value));
    // `get_if` matches the held type exactly and converts nothing: 2.5 held as a double goes out
    // as 2.5, while a number held as text goes out as 0.
    const double* number = std::get_if<double>(&value);
    services->GetAnalytics().DesignEvent(eventName, number ? *number : 0.0);
}

void GameManager::Start() {
    // Called for its side effect: the root exists from here on, and the returned reference is not
    // needed.
    GetRootObject();
    engine::Engine* engine = engine::Engine::Current();
    if (auto* services = engine ? engine->GetSystem<engine::OutsideServices>() : nullptr) services->Notifications().ClearShown();
}

engine::Ref<engine::GameObject> GameManager::GetRootObject() {
    // A held reference can outlive its scene object, so the null test alone would hand out a
    // destroyed root after a scene load.
    if (!rootObject || rootObject->IsDestroyed()) rootObject = engine::GameObject::Create(ROOT_OBJECT_NAME);
    return rootObject;
}

double GameManager::CurrentTime() const {
    const engine::Ref<X_Client> client = X_Client::Instance();
    // Without a client the result is 0, which a caller cannot tell from the start of 1970.
    return client ? client->currentTime : 0.0;
}

void GameManager::DisableObject(engine::Ref<engine::GameObject> object, float seconds) {
    if (!object || !object->ActiveSelf()) return;
    StartRoutine(DisableObjectSteps(object, seconds), "disable");
}

// The parameters are taken by value so that the coroutine keeps its own copies across the wait. An
// object switched off and on again meanwhile is still hidden when the first wait ends.
engine::Routine GameManager::DisableObjectSteps(engine::Ref<engine::GameObject> object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Deactivated meanwhile: it stays as it is.
    if (object && object->ActiveSelf()) object->SetActive(false);
}

void GameManager::RegisterNickname(std::string nickname) {
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->Register(nickname);
}

void GameManager::BeginBattle() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    if (!gameplay || !commands) return;
    switch (gameplay->battleType) {
    case Enums::BATTLE_TYPE::NORMAL_MODE:
    // Both stage types share one request and rely on `currStageId` being set before the battle
    // begins; the shadow request carries no stage id.
    case Enums::BATTLE_TYPE::GAUNTLET_MODE: commands->DoBattleStage(Enums::BATTLE_COMMAND::BEGIN, currStageId); break;
    case Enums::BATTLE_TYPE::SHADOW_BATTLE: commands->DoShadowBattle(Enums::BATTLE_COMMAND::BEGIN); break;
    default: break;
    }
}

void GameManager::GetStatTorqa(int index, Enums::STAT_MODIFIER stat) {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    if (!gameplay || !commands) return;
    // Only the shadow battle is singled out: any other type takes the stage request, unlike in
    // `BeginBattle`, where an unlisted type sends nothing.
    if (gameplay->battleType == Enums::BATTLE_TYPE::SHADOW_BATTLE)
        commands->DoShadowBattle(Enums::BATTLE_COMMAND::GET_STAT, index, {}, Enums::SKILL_COMMAND::NONE, stat);
    else
        commands->DoBattleStage(Enums::BATTLE_COMMAND::GET_STAT, currStageId, index, {}, Enums::SKILL_COMMAND::NONE, stat);
}

void GameManager::CancelSkill(int index, const std::string& skillId) {
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->CancelSkill(index, skillId);
}

void GameManager::RefreshShop(engine::Action<bool> onDone) {
    const double now = engine::Time::UnscaledTime();
    // The initial -1 means no refresh yet, so the first call goes through. After a refresh at 100
    // s, a call at 129 s is answered at once and one at 130 s sends again. Unscaled time keeps the
    // window independent of the game's time scale.
    if (lastShopRefresh >= 0 && now - lastShopRefresh < SHOP_REFRESH_SECONDS) {
        if (onDone) onDone(true);
        return;
    }
    // The window counts from the request, not from its answer.
    lastShopRefresh = now;
    // Stored before sending so that the answer finds it. A later request replaces a callback still
    // waiting, but the early return above leaves it untouched.
    onRefreshShopFinish = onDone;
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->RefreshShop();
}

void GameManager::DoUseItem(std::string itemId, engine::Action<bool> used, [[maybe_unused]] int evolveRequiment) {
    // One slot holds the callback: a second use before the first answer replaces it, and an empty
    // `used` clears it.
    onUsedItem = used;
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoUserActivity(Enums::USER_ACTIVITY_COMMAND::USE_ITEM, -1, -1, -1, itemId, -1, "");
}

void GameManager::SyncEnergy() { StartRoutine(SyncEnergySteps(), "syncEnergy"); }

engine::Routine GameManager::SyncEnergySteps() {
    co_await engine::WaitForFixedUpdate();
    // Looked up after the wait, so the request goes through the command manager that exists at
    // that moment, or is dropped if there is none.
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoUserActivity(Enums::USER_ACTIVITY_COMMAND::SYNC, -1, -1, -1, "", -1, "");
}

void GameManager::SendRewardedAdsRequest(bool isEnergy, std::string id) {
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    if (!commands) return;
    // The two requests go out back to back with the same arguments; the second does not wait for
    // the first one's answer.
    commands->DoActivity(Enums::ACTIVITY_COMMAND::REWARDED_ADS_GET, isEnergy, id, nullptr, 0);
    commands->DoActivity(Enums::ACTIVITY_COMMAND::REWARDED_ADS_POSSIBLE_REWARDS, isEnergy, id, nullptr, 0);
}
