#include "tutorial/TutorialManager.h"

#include "battle/GameplayManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/TorqaListTutorial.h"

void TutorialManager::OnEnable() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->HideTitleScreen();
    ui->SetState(UIManager::ViewState::Init, true);
}

void TutorialManager::BackTo48aSelectTorqa() {
    if (step49a) step49a->SetActive(false);
    if (step48a) step48a->SetActive(true);
}

void TutorialManager::SetrenderTexture() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : engine::Ref<Torqa3DView>();
    if (!renderTexture || !view || !view->renderTextureArena) return;
    renderTexture->renderTexture = view->renderTextureArena->targetTexture;
}

void TutorialManager::StartTutorialBattle() {
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(StartTutorialBattleSteps());
}

engine::Routine TutorialManager::StartTutorialBattleSteps() {
    co_await engine::WaitForSeconds(1.0);
    if (const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance()) gameplay->SetCameraBattle();
}

engine::Ref<TorqaListTutorial> TutorialManager::GetTorqaListTutorial(const std::string& torqaId) const {
    for (const engine::Ref<TorqaListTutorial>& row : GetGameObject().GetComponentsInChildren<TorqaListTutorial>(true))
        if (row && row->GetId() == torqaId) return row;
    return {};
}
