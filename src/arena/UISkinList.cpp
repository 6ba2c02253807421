/*
 * Fills one skin row and applies its skin on a click. SetData derives the lock, tint, name and
 * equipped mark from the game manager's current state, and SelectTorqa runs it again before
 * deciding. An accepted skin goes to the game manager first and then to the menu, which refills
 * its rows.
 */
#include "arena/UISkinList.h"

#include "arena/ArenaScreen.h"
#include "arena/GameManager_Rondix.h"
#include "arena/UITorqaMenu.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"

namespace arena {

namespace {

const engine::Color LOCKED_TINT{0.2f, 0.2f, 0.2f, 1.0f};

} // namespace

void UISkinList::Awake() {
    if (button) button->onClick.Add(*this, &UISkinList::ClickSkin);
}

// The number is both the skin's index and the count of unlocked skins it needs. With skinUnlocked
// at 3, skin 3 is owned and named by lbl_skin_3, while skin 4 is dark and its label carries the
// number 4. Without a game manager only skin 0 is owned.
void UISkinList::SetData(int day) {
    skin = static_cast<ResourceManager_Rondix::CUSTOM_TEXTURE>(day);
    const engine::Ref<GameManager_Rondix> game = FindSingleton<GameManager_Rondix>();
    isOwned = IsUnlocked(day, game ? game->skinUnlocked : 0);
    if (torqaIcon) {
        torqaIcon->textureSprite = ResourceManager_Rondix::CustomTextureName(day);
        torqaIcon->color = isOwned ? engine::Color::White() : LOCKED_TINT;
    }
    if (isOwned)
        SetText(labelSkinName, ArenaLabel(day == 0 ? std::string("lbl_default") : "lbl_skin_" + std::to_string(day)));
    else
        SetText(labelSkinName, ArenaLabel(ArenaLabel("lbl_unlock_in_") + std::to_string(day) + " " + ArenaLabel("lbl_day")));
    Refresh();
}

void UISkinList::Refresh() {
    const engine::Ref<GameManager_Rondix> game = FindSingleton<GameManager_Rondix>();
    SetShown(equipped, game && skin == game->skinEquipped);
}

void UISkinList::ClickSkin() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    SelectTorqa();
}

void UISkinList::SelectTorqa() {
    // The lock is read again: a skin unlocked since the list was built is free to apply.
    SetData(static_cast<int>(skin));
    if (!isOwned) return;
    SetShown(selected, true);
    if (const engine::Ref<GameManager_Rondix> game = FindSingleton<GameManager_Rondix>()) game->ChangeSkin(skin);
    // Must follow ChangeSkin: the refilled rows compare themselves with skinEquipped at that
    // moment.
    if (menu) menu->RefreshSkin();
}

} // namespace arena
