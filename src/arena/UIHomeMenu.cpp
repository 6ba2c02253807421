#include "arena/UIHomeMenu.h"

#include "arena/GameManager_Rondix.h"
#include "arena/LabelNumber.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace arena {

void UIHomeMenu::Show() {
    if (GetGameObject().ActiveSelf()) return;
    if (backToSelectGamePopup) backToSelectGamePopup->GetGameObject().SetActive(false);
    GetGameObject().SetActive(true);
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    if (!game) return;
    SetPlayerName(game->PlayerName());
    SetCurrentPlayerLevel(game->LevelPlayer());
    SetNextPlayerLevel(game->LevelPlayer() + 1);
    SetBit(game->Bit());
    SetCrystal(game->Crystal());
}

void UIHomeMenu::Hide() {
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

void UIHomeMenu::SetPlayerName(const std::string& name) {
    if (labelPlayerName) labelPlayerName->SetTextWithoutNotify(name);
}

void UIHomeMenu::SetCurrentPlayerLevel(int level) { WriteNumber(currentPlayerLevel, level); }
void UIHomeMenu::SetNextPlayerLevel(int level) { WriteNumber(nextPlayerLevel, level); }
void UIHomeMenu::SetBit(int bit) { WriteNumber(labelBit, bit); }
void UIHomeMenu::SetCrystal(int crystal) { WriteNumber(labelCrystal, crystal); }

void UIHomeMenu::GoToSelectGamePopup() {
    if (!backToSelectGamePopup) return;
    backToSelectGamePopup->GetGameObject().SetActive(true);
    if (backToSelectGamePopup->HasState("leavemenuShow")) backToSelectGamePopup->Play("leavemenuShow");
}

void UIHomeMenu::CloseSelectGamePopup() {
    if (backToSelectGamePopup) backToSelectGamePopup->GetGameObject().SetActive(false);
}

bool UIHomeMenu::IsSelectGamePopupOpen() const {
    return backToSelectGamePopup && backToSelectGamePopup->GetGameObject().ActiveSelf();
}

void UIHomeMenu::TintSwitch(engine::OptRef<engine::Button> button, bool on) {
    if (!button) return;
    const engine::Ref<engine::Image> image = button->GetGameObject().GetComponent<engine::Image>();
    if (image) image->color = on ? engine::Color::White() : engine::Color::FromBytes(128, 128, 128);
}

} // namespace arena
