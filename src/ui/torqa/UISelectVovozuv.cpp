/*
 * Runs the companion selection screen: it pages through the companion headers, shows the level,
 * skill and sphere cost of the one in view, and sends equip, unequip and upgrade requests. Init
 * loads the header and detail rows and has to come first, since the lookups work on them. The
 * paging index vovozuvPreviewed picks the header, and SetData turns it into vovozuvId, sphereId,
 * level and upgradeQuantity, which the buttons and UpgradeVovozuv then use. The equip buttons only
 * send a request; the equipped state changes when SetEquipped is called. Tints are stored in
 * material lists first and reach the 3D view through ApplyMaterials.
 */
#include "ui/torqa/UISelectVovozuv.h"

#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/DatabaseTables.h"
#include "data/X_DatabaseManager.h"
#include "data/P_Item.h"
#include "data/P_Skill.h"
#include "data/UserDataManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"
#include "ui/torqa/CollectionLevels.h"
#include "ui/torqa/CollectionScreen.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/TorqaScreenHelpers.h"
#include "ui/torqa/UiWorkshopMenu.h"

using torqaui::Alive;
using torqaui::SetShown;

namespace {

using Levels = collection::LevelRows<B_VovozuvDetail, &B_VovozuvDetail::VovozuvID>;

// The result works through a pointer to rows and copies nothing, so it is cheap to build for one
// call but must not outlive the list or be kept across Init.
Levels LevelsOf(const std::vector<std::shared_ptr<B_VovozuvDetail>>& rows) { return Levels{&rows}; }

// An inventory that has not arrived reads as an empty list, so callers need no separate check. The
// fallback is static because a reference is returned; a local vector would leave it dangling.
const std::vector<std::string>& Owned(const std::optional<std::vector<std::string>>& inventory) {
    static const std::vector<std::string> none;
    return inventory ? *inventory : none;
}

} // namespace

void UISelectVovozuv::Init() {
    // The header list is created even when no tables are running, because the maxLevel line below
    // dereferences it either way.
    vovozuvHeader.emplace();
    torqabodetails.clear();
    if (const DatabaseTables* tables = X_DatabaseManager::RunningTables()) {
        *vovozuvHeader = tables->vovozuvHeaders.c;
        torqabodetails = tables->vovozuvDetails.c;
    }
    // The top level is worked out from the two row counts alone, so both lists must be filled
    // before this point.
    maxLevel = collection::MaxLevel(torqabodetails.size(), vovozuvHeader->size());
    ResetColors();
}

// Gives null for a missing header list, an index outside it, or an empty entry in it. SetData and
// IsOwnedShown rely on that one null check instead of testing the index themselves.
const B_VovozuvHeader* UISelectVovozuv::ShownHeader() const {
    if (!vovozuvHeader || vovozuvPreviewed < 0 || vovozuvPreviewed >= static_cast<int>(vovozuvHeader->size())) return nullptr;
    return (*vovozuvHeader)[static_cast<std::size_t>(vovozuvPreviewed)].get();
}

// Maps a level's detail id to its companion's position in the header list, going through the
// header id. It gives -1 when the id has no header or the header is not listed; callers then keep
// the current index or fall back to 0.
int UISelectVovozuv::HeaderIndexOfDetail(const std::string& detailId) const {
    if (!vovozuvHeader) return -1;
    const std::string headerId = LevelsOf(torqabodetails).HeaderOfRow(detailId);
    for (std::size_t i = 0; i < vovozuvHeader->size(); ++i)
        if (!headerId.empty() && (*vovozuvHeader)[i] && (*vovozuvHeader)[i]->ID() == headerId) return static_cast<int>(i);
    return -1;
}

bool UISelectVovozuv::IsOwnedShown() const {
    const B_VovozuvHeader* header = ShownHeader();
    return header && LevelsOf(torqabodetails).Owns(Owned(inventoryVovozuv), header->ID());
}

// Changes the stored materials only, so nothing is seen until ApplyMaterials runs. The two lists
// are checked separately because one may be shorter than the other.
void UISelectVovozuv::SetColor(int headerIndex, engine::Color color) {
    const auto index = static_cast<std::size_t>(headerIndex);
    if (headerIndex < 0) return;
    if (index < vovozuvMatsBody.size()) vovozuvMatsBody[index].color = {color.r, color.g, color.b, color.a};
    if (index < vovozuvMatsEye.size()) vovozuvMatsEye[index].color = {color.r, color.g, color.b, color.a};
}

void UISelectVovozuv::ResetColors() {
    for (engine::Material& material : vovozuvMatsBody) material.color = glm::vec4(1.0f);
    for (engine::Material& material : vovozuvMatsEye) material.color = glm::vec4(1.0f);
}

// Hands the view copies of the stored body and eye materials. A list too short for the index
// yields an empty optional for that part, so the other part is still passed on.
void UISelectVovozuv::ApplyMaterials(int headerIndex) const {
    const engine::Ref<Torqa3DView> view = collection::View3D();
    if (!view || headerIndex < 0) return;
    const auto index = static_cast<std::size_t>(headerIndex);
    std::optional<engine::Material> body, eye;
    if (index < vovozuvMatsBody.size()) body = vovozuvMatsBody[index];
    if (index < vovozuvMatsEye.size()) eye = vovozuvMatsEye[index];
    view->SetMaterialsVovozuv(std::move(body), std::move(eye));
}

void UISelectVovozuv::SetPreviewLifetime(float seconds) const {
    const engine::Ref<Torqa3DView> view = collection::View3D();
    if (const engine::Ref<engine::ParticleSystem> fx = view ? view->GetFxVovozuvPreview() : engine::Ref<engine::ParticleSystem>(); Alive(fx))
        fx->startLifetime = seconds;
}

// Recomputes the whole panel from vovozuvPreviewed, the inventory and the equipped id. Call it
// after changing any of these. With no header in view it leaves everything as it was; with no row
// for the level it clears the selected detail and stops before touching the labels.
void UISelectVovozuv::SetData() {
    const B_VovozuvHeader* header = ShownHeader();
    if (!header) return;
    const Levels levels = LevelsOf(torqabodetails);
    const std::vector<std::string>& owned = Owned(inventoryVovozuv);
    // Paging moves only the index, so the detail id is derived again here. The requests and
    // GetPreviewVovozuvHeaderID use this id and follow the index only once SetData has run.
    vovozuvId = levels.ShownLevel(owned, header->ID());
    const B_VovozuvDetail* row = levels.Row(vovozuvId);
    if (!row) {
        vovozuvDetailSelected.reset();
        return;
    }
    vovozuvDetailSelected = *row;
    const bool isOwned = levels.Owns(owned, header->ID());
    const B_VovozuvDetail* next = levels.NextCostRow(vovozuvId, row->VovozuvID(), isOwned);
    vovozuvDetailSelectedNextLevel = next ? std::optional<B_VovozuvDetail>(*next) : std::nullopt;
    level = row->Level();
    vovozuvName = header->Name() + collection::LevelTag(level) + "</color>";
    skillId = row->SkillID();
    sphereId = header->SphereID();
    // Level 1 gives a lifetime of 0, level 2 gives 4 seconds and level 3 gives 6.
    SetPreviewLifetime(level >= 2 ? static_cast<float>(level) * 2.0f : 0.0f);
    // Without a next row the cost is 0, which any owned quantity covers. The button block further
    // down therefore needs its own top-level test.
    upgradeQuantity = next ? next->UpgradeQuantity() : 0;
    sphereQuantity = collection::OwnedQuantity(sphereId);

    battlescreens::SetText(labelName, vovozuvName);
    if (const engine::Ref<DataViewManager> views = DataViewManager::Instance())
        if (const std::shared_ptr<P_Skill> skill = views->GetPSkillById(row->SkillID())) {
            skillName = skill->name;
            skillDesc = skill->description;
        }
    battlescreens::SetText(labelVovozuvInfo, header->Description());
    battlescreens::SetText(labelSkillName, skillName);
    battlescreens::SetText(labelSkillDesc, skillDesc);
    battlescreens::SetSprite(skillIcon, skillId);
    battlescreens::SetSprite(sphereIcon, sphereId);
    battlescreens::SetText(labelSphereQuantity, collection::HaveNeedText(sphereQuantity, upgradeQuantity));

    // Compared by header and not by detail id, so a companion equipped at level 1 still counts as
    // equipped while the panel shows its level 2. The equipped skill then moves to the level
    // shown.
    const bool shownEquipped = !equippedVovozuvId.empty() && levels.HeaderOfRow(equippedVovozuvId) == header->ID();
    if (shownEquipped) equippedSkillId = skillId;
    SetShown(equipButtonOff, shownEquipped);
    SetShown(equipButtonOn, !shownEquipped && isOwned);
    // The tint is stored before ApplyMaterials, which sends copies to the view; in the other order
    // the view would keep the previous tint.
    SetColor(vovozuvPreviewed, shownEquipped || isOwned ? UNLOCKED_COLOR : LOCKED_COLOR);
    ApplyMaterials(vovozuvPreviewed);

    // With 3 spheres and a cost of 5, assembleButtonOff shows whether or not the companion is
    // owned. With 5 or more, the assemble button shows for one not owned and the upgrade button
    // for one owned.
    const bool enough = sphereQuantity >= upgradeQuantity;
    SetShown(assembleButtonOff, !enough);
    SetShown(assembleButtonOn, enough && !isOwned);
    SetShown(upgradeButtonOff, false);
    SetShown(upgradeButtonOn, enough && isOwned);
    // Has to follow the lines above, since it overrides them: at the top level all four buttons,
    // the item and the quantity go, and fullyUpgrade takes their place.
    const bool topLevel = level >= maxLevel;
    if (topLevel)
        for (const engine::Ref<engine::GameObject>& button : {assembleButtonOff, assembleButtonOn, upgradeButtonOff, upgradeButtonOn})
            SetShown(button, false);
    SetShown(item, !topLevel);
    SetShown(collection::ObjectOf(labelSphereQuantity), !topLevel);
    SetShown(fullyUpgrade, topLevel);
    SetShown(shopButton, !isOwned);
}

void UISelectVovozuv::SetEquipped(std::string id) {
    // The id check below needs the rows Init loads. Without them a valid id would look unknown and
    // be cleared.
    if (!IsInited()) return;
    // An id naming no companion level (the unequip's "null" echoed, an unknown id) is none, so
    // neither the home nor the battle shows a companion that does not exist.
    if (!LevelsOf(torqabodetails).Row(id)) id.clear();
    equippedVovozuvId = std::move(id);
    if (equippedVovozuvId.empty()) {
        equippedSkillId.clear();
        SetShown(equipButtonOff, false);
        SetShown(equipButtonOn, true);
    } else {
        if (const B_VovozuvDetail* row = LevelsOf(torqabodetails).Row(equippedVovozuvId)) equippedSkillId = row->SkillID();
        // The preview jumps to the newly equipped companion before SetData runs, so the panel and
        // the materials describe that one.
        if (const int index = HeaderIndexOfDetail(equippedVovozuvId); index >= 0) vovozuvPreviewed = index;
        ApplyMaterials(vovozuvPreviewed);
        SetData();
    }
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiHome> home = ui ? ui->GetHomeUI() : engine::Ref<UiHome>();
    // The home preview is switched only while the home is showing. On this screen Show has turned
    // the preview on for browsing, even with nothing equipped.
    if (const engine::Ref<Torqa3DView> view = collection::View3D(); view && home && home->IsShown())
        view->SetVovozuvPreviewtActive(!equippedVovozuvId.empty());
}

// With nothing equipped the index stays where it was and the preview is switched off.
void UISelectVovozuv::SetTorqaPreviewed() {
    if (const int index = HeaderIndexOfDetail(equippedVovozuvId); index >= 0) vovozuvPreviewed = index;
    ApplyMaterials(vovozuvPreviewed);
    // The home's handler turns the preview on through this call.
    if (const engine::Ref<Torqa3DView> view = collection::View3D()) view->SetVovozuvPreviewtActive(!equippedVovozuvId.empty());
}

std::shared_ptr<P_Skill> UISelectVovozuv::GetPSkill() const {
    if (equippedSkillId.empty()) return nullptr;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    return views ? views->GetPSkillById(equippedSkillId) : nullptr;
}

std::string UISelectVovozuv::GetPreviewVovozuvHeaderID() const { return LevelsOf(torqabodetails).HeaderOfRow(vovozuvId); }

std::string UISelectVovozuv::GetVovozuvHeaderID() const { return LevelsOf(torqabodetails).HeaderOfRow(equippedVovozuvId); }

void UISelectVovozuv::UpgradeVovozuv(std::string newId) {
    // Before any owned list the upgrade still counts: the new level becomes the owned list, so the
    // panel shows it until the next sync says otherwise.
    if (!inventoryVovozuv) inventoryVovozuv.emplace();
    // vovozuvId still names the old level here, which is the entry to be replaced. It must not be
    // overwritten before this call.
    collection::ReplaceOrAppend(*inventoryVovozuv, vovozuvId, newId);
    // The sphere and its cost are copied first because SetData below overwrites both members with
    // the values for the next level.
    const std::string spentSphere = sphereId;
    const int spent = upgradeQuantity;
    if (const engine::Ref<UiWorkshopMenu> workshop = collection::Workshop(); workshop && !spentSphere.empty())
        workshop->SubstractItemFromOutsideWorkshop(spentSphere, spent);
    SetData();
    // SetData has just derived vovozuvId from the inventory; the id given by the caller is put in
    // its place so that the equip request names exactly the new level.
    vovozuvId = std::move(newId);
    EquipVovozuv();
    // Level was refreshed by SetData, so this is the new level: 1 passes true as the last
    // argument, 2 or higher passes false.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowConvertMenuVovozuv(sphereId, level, level < 2);
}

void UISelectVovozuv::Show() {
    battlescreens::ShowBanner(false);
    SetScreenShown(*this, true);
    if (const engine::Ref<Torqa3DView> view = collection::View3D()) {
        view->SetVovozuvPreviewtActive(true);
        view->SetVovozuvPreviewPosition(false);
        SetShown(view->GetContainerTorqa(), false);
        SetShown(view->GetContainerVovozuv(), true);
    }
    battlescreens::SetBackActions(engine::Action<>(*this, &UISelectVovozuv::Back));
    SetData();
}

void UISelectVovozuv::Back() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->BackToMenu();
    Hide();
}

// Undoes what Show did to the 3D view and returns the preview to the equipped companion, or to
// index 0 when there is none. Colours are reset before the materials are applied, so a locked tint
// left from browsing does not stay on the model.
void UISelectVovozuv::Hide() {
    PlayScreenSound(SFX::back_button);
    const engine::Ref<Torqa3DView> view = collection::View3D();
    if (!view) return;
    view->SetVovozuvPreviewtActive(!equippedVovozuvId.empty());
    SetScreenShown(*this, false);
    view->SetVovozuvPreviewPosition(true);
    SetShown(view->GetContainerTorqa(), true);
    const int index = HeaderIndexOfDetail(equippedVovozuvId);
    vovozuvPreviewed = index >= 0 ? index : 0;
    ResetColors();
    ApplyMaterials(vovozuvPreviewed);
}

void UISelectVovozuv::Next() {
    PlayScreenSound(SFX::button);
    // A missing header list is passed as a count of 0.
    vovozuvPreviewed = collection::NextIndex(vovozuvPreviewed, vovozuvHeader ? static_cast<int>(vovozuvHeader->size()) : 0);
    ApplyMaterials(vovozuvPreviewed);
    SetData();
}

void UISelectVovozuv::Prev() {
    PlayScreenSound(SFX::button);
    vovozuvPreviewed = collection::PrevIndex(vovozuvPreviewed, vovozuvHeader ? static_cast<int>(vovozuvHeader->size()) : 0);
    ApplyMaterials(vovozuvPreviewed);
    SetData();
}

// Clears what belongs to the player but keeps the header and detail rows. The inventory goes back
// to absent, not to an empty list, which is the state UpgradeVovozuv tests for.
void UISelectVovozuv::LogOut() {
    vovozuvDetailSelected.reset();
    vovozuvDetailSelectedNextLevel.reset();
    vovozuvPreviewed = 0;
    equippedSkillId.clear();
    equippedVovozuvId.clear();
    inventoryVovozuv.reset();
    SetPreviewLifetime(0.0f);
    if (const engine::Ref<Torqa3DView> view = collection::View3D()) view->SetVovozuvPreviewtActive(false);
    ResetColors();
    ApplyMaterials(0);
}

void UISelectVovozuv::EquipVovozuv() { collection::SendRequest(vovozuvId, SFX::button, &GameManager::GCTsetVovozuv, vovozuvId); }

// Sends the text "null" as the id. SetEquipped finds no row of that name and treats it as nothing
// equipped.
void UISelectVovozuv::UnequipVovozuv() { collection::SendRequest(vovozuvId, SFX::button, &GameManager::GCTsetVovozuv, "null"); }

// Assembling and upgrading share this request. It carries the id of the level now shown, not of
// the level wanted.
void UISelectVovozuv::AssembleSphere() {
    collection::SendRequest(vovozuvId, SFX::button, &GameManager::GCTupgradeVovozuv, vovozuvId);
}

void UISelectVovozuv::ShowPartToolTips() { collection::ShowPartToolTips(sphereId); }

void UISelectVovozuv::ShowShopMenu() { collection::ShowShopMenu(); }
