#include "ui/framework/UIManager.h"

#include "battle/MainCamera.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "net/ServerSelect.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "data/N_Item.h"
#include "engine/core/Time.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPause.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/torqa/Torqa3DView.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

engine::Routine UIManager::Logout(bool showLogin) {
    co_await engine::WaitForFixedUpdate();
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->canRetrieveHistoryChat = true;
    if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->ClearPushedLists();
    if (const engine::Ref<X_Client> client = X_Client::Instance()) {
        client->serverAddress.clear();
        client->CheckConfig();
    }
    if (!showLogin) co_return;
    if (const engine::Ref<GameManager> game = GameManager::Instance()) co_await game->Logout();
}

void UIManager::ShowServSelect() {
    const engine::Ref<X_Client> client = X_Client::Instance();
    if (client && client->isLoggedIn) {
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->RetryConnection();
        return;
    }
    serverSelectionRequests += 1;
    engine::LogInfo("UIManager: server selection");
    if (!serverSelect) {
        const engine::Ref<engine::Canvas> canvas = engine::FindObjectOfType<engine::Canvas>();
        if (!canvas) return;
        const engine::Ref<engine::GameObject> popup = engine::Instantiate(
            engine::Resources::Load(SERVER_SELECT_TEMPLATE), engine::Ref<engine::Transform>(canvas->GetTransform()), false);
        if (!popup) return;
        serverSelect = popup->GetComponent<ServerSelect>();
        if (!serverSelect) return;
    }
    StartRoutine(OpenServerSelect(), "serverSelect");
}

engine::Routine UIManager::OpenServerSelect() {
    const engine::Ref<UIManager> self(this);
    co_await engine::WaitForFixedUpdate();
    if (self->serverSelect) self->serverSelect->Show();
}

void UIManager::HideLoading() {
    if (loading) loading->SetActive(false);
}

void UIManager::makeDimmerForPopup() {
    if (dimmer && !dimmer->ActiveSelf()) dimmer->SetActive(true);
}

void UIManager::RemoveDimmerForPopup() {
    ResetDimmerPosition();
    if (dimmer) dimmer->SetActive(false);
}

void UIManager::ResetDimmerPosition() {
    if (!dimmer || !canvas) return;
    dimmer->GetTransform().SetParent(engine::Ref<engine::Transform>(canvas->GetGameObject().GetTransform()), false);
}

void UIManager::SetParentDimmer(engine::Ref<engine::GameObject> parent, bool firstChild) {
    if (!dimmer || !parent) return;
    engine::Transform& t = dimmer->GetTransform();
    t.SetParent(engine::Ref<engine::Transform>(parent->GetTransform()), false);
    if (firstChild) t.SetAsFirstSibling();
    else t.SetAsLastSibling();
}

engine::Ref<MainCamera> UIManager::GetMainCamera() const {
    return torqa3dView ? torqa3dView->GetMainCamera() : engine::Ref<MainCamera>();
}

void UIManager::SetState(ViewState viewState, bool isDefault) {
    (void)isDefault;
    engine::Time::SetTimeScale(1.0f);
    currentState = viewState;
    if (viewState == ViewState::Gameplay && gameplayUI) gameplayUI->GetGameObject().SetActive(true);
}

void UIManager::ShowPopup(Popup popup) {
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(OpenPopup(engine::Ref<UIManager>(this), popup));
}

engine::Routine UIManager::OpenPopup(engine::Ref<UIManager> self, Popup popup) {
    co_await engine::WaitForFixedUpdate();
    if (!self) co_return;
    switch (popup) {
    case Popup::Pause:
        if (self->pausePopup) {
            self->makeDimmerForPopup();
            self->pausePopup->Show();
        }
        break;
    case Popup::Win:
        if (self->winLosePopUp) self->winLosePopUp->Win();
        break;
    case Popup::Lose:
        if (self->winLosePopUp) self->winLosePopUp->Lose();
        break;
    default: break;
    }
}

void UIManager::SetRewardWinPopUp(const std::vector<N_Item>& items) {
    if (winLosePopUp) winLosePopUp->SetRewards(items);
}

void UIManager::SetBuff(int value, const std::string& buffIconName, float duration, int index) {
    if (!(duration > 0.0f)) return;
    if (const engine::Ref<UiGameplay> hud = GetGameplayUI()) hud->SetBuff(value, buffIconName, duration, index);
}
