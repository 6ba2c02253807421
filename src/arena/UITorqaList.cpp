/*
 * Presents one top as a list row and reports its selection to the menu. SetData loads the row's
 * fixed content by id, while Disable repaints what depends on the player: ownership, equipped mark
 * and selection. A click goes through SelectTorqa to the menu, which calls Disable on its rows, so
 * the previous selection loses its look.
 */
#include "arena/UITorqaList.h"

#include "arena/ArenaScreen.h"
#include "arena/DatabaseManager_Rondix.h"
#include "arena/GameManager_Rondix.h"
#include "arena/ResourceManager_Rondix.h"
#include "arena/UITorqaMenu.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"

namespace arena {

namespace {

constexpr const char* BIT_ICON = "IM001";
constexpr const char* CRYSTAL_ICON = "IM087";

// A name the resource manager cannot resolve, or a missing manager, puts the name itself on the
// image.
void SetSprite(const engine::OptRef<engine::Image>& image, const std::string& name) {
    if (!image) return;
    const engine::Ref<ResourceManager_Rondix> resources = FindSingleton<ResourceManager_Rondix>();
    const std::optional<std::string> sprite = resources ? resources->GetSprite(name) : std::nullopt;
    image->sprite = sprite ? *sprite : name;
}

} // namespace

void UITorqaList::Awake() {
    if (button) button->onClick.Add(*this, &UITorqaList::ClickTorqa);
}

void UITorqaList::SetData(const std::string& id) {
    torqaId = id;
    const engine::Ref<DatabaseManager_Rondix> database = FindSingleton<DatabaseManager_Rondix>();
    pTorqa = database ? database->GetPTorqaByID(id) : nullptr;
    // Undoes what a higher rank hides below, so the row can be filled again with another id.
    SetShown(fullyUpgraded, false);
    SetShown(itemIcon, true);
    if (labelPrice) SetShown(engine::OptRef<engine::GameObject>(labelPrice->GetGameObject()), true);
    rankId = pTorqa && pTorqa->rank ? pTorqa->rank->id : 1;
    if (rankId > 1) {
        // Ranks above 1 fold to 2: a top of rank 3 reads LV2, while pTorqa keeps the real rank 3.
        rankId = 2;
        SetSprite(itemIcon, CRYSTAL_ICON);
        SetShown(fullyUpgraded, true);
        SetShown(itemIcon, false);
        if (labelPrice) SetShown(engine::OptRef<engine::GameObject>(labelPrice->GetGameObject()), false);
    }
    SetText(labelTorqaName, (pTorqa ? pTorqa->name() : id) + " LV" + std::to_string(rankId));
    SetText(labelPrice, std::to_string(pTorqa ? pTorqa->price : 0));
    SetSprite(torqaIcon, id);
}

void UITorqaList::ShowLook(const engine::OptRef<engine::GameObject>& look) {
    SetShown(unselect, look == unselect);
    SetShown(selected, look == selected);
    SetShown(alreadyOwned, look == alreadyOwned);
}

void UITorqaList::Disable(bool owned) {
    isOwned = owned;
    const engine::Ref<GameManager_Rondix> game = FindSingleton<GameManager_Rondix>();
    SetShown(equipped, game && torqaId == game->TorqaIdEquipped());
    ShowLook(owned ? alreadyOwned : unselect);
    // An unowned top is priced in bits, an owned one in crystals for its upgrade. Only the picture
    // changes here; SetData decides whether the icon shows.
    SetSprite(itemIcon, owned ? CRYSTAL_ICON : BIT_ICON);
    // Comes last so that the selected look replaces the owned or unowned one set above.
    if (menu && menu->selectedTorqaList && menu->selectedTorqaList.Id() == GetRefId()) ShowLook(selected);
}

void UITorqaList::ClickTorqa() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    SelectTorqa();
}

// Separate from the click so the menu can select a row without the button sound.
void UITorqaList::SelectTorqa() {
    ShowLook(selected);
    if (menu) menu->ChangeSelectedTorqa(engine::Ref<UITorqaList>(this));
}

} // namespace arena
