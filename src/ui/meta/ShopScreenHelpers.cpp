/*
 * Small steps that fetch the player data anew on each call and tolerate its absence, and setters
 * that skip a widget which is unset or destroyed. Reading and spending a currency recognise the
 * same three constants, so an item for which HeldCurrency gives none is also one that
 * SpendCurrency ignores.
 */
#include "ui/meta/ShopScreenHelpers.h"

#include "data/UserDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/N_Constants.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"

namespace shopui {

void HandBackAfterPopup(UIManager& ui) {
    const engine::Ref<UiHome> home = ui.GetHomeUI();
    if (home && home->IsShown()) ui.SetBackButtonDevice(engine::Action<>(ui, &UIManager::CheckBackOnHome));
    else ui.SetBackButtonDevice(ui.GetHeaderBackButtonAction());
}

std::optional<int> HeldCurrency(const std::string& currency) {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (!users) return std::nullopt;
    if (currency == N_Constants::BIT) return users->Bit();
    if (currency == N_Constants::CRYSTAL) return users->Crystal();
    if (currency == N_Constants::BATTLE_TOKEN) return users->GetBattleToken();
    return std::nullopt;
}

// The balance is not compared with the price here; the caller does that with HeldCurrency before
// buying.
void SpendCurrency(const std::string& currency, int price) {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (!users) return;
    if (currency == N_Constants::BIT) users->SubstractBit(price);
    else if (currency == N_Constants::CRYSTAL) users->SubstractCrystal(price);
    else if (currency == N_Constants::BATTLE_TOKEN) users->SubstractBattleToken(price);
}

void SetText(const engine::OptRef<engine::Text>& label, const std::string& text) {
    if (label && !label->IsDestroyed()) label->SetText(text);
}

void SetSprite(const engine::OptRef<engine::Image>& image, const std::string& sprite) {
    if (image && !image->IsDestroyed()) image->sprite = engine::SpriteName(sprite);
}

void SetShown(const engine::OptRef<engine::GameObject>& object, bool shown) {
    // SetActive is called just on a change, so refreshing a screen repeatedly does not set the
    // same state again.
    if (object && !object->IsDestroyed() && object->ActiveSelf() != shown) object->SetActive(shown);
}

} // namespace shopui
