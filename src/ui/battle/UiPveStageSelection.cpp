/*
 * Runs the stage map of the single-player modes: it lists the stages of one mode and rank, opens a
 * popup for a chosen stage and leads from there into battle. Show picks the mode and goes through
 * SetRank to _SetRank, which fills rows kept in dictStageList per rank and mode. SetData then
 * fills the popup, and ToBattle checks energy and equipment before GoToBattle. Slow work runs as
 * routines on the screen manager; row and drop routines carry a generation number and quit after a
 * wait once a newer run has started. `stageSelected` is the stage on show, while `stage` keeps its
 * normal variant.
 */
#include "ui/battle/UiPveStageSelection.h"

#include <algorithm>

#include "battle/GameplayManager.h"
#include "control/GameManager.h"
#include "data/B_Stage.h"
#include "data/B_UI.h"
#include "data/DataViewManager.h"
#include "data/N_Daily.h"
#include "data/P_Item.h"
#include "data/P_Skill.h"
#include "data/P_Stage.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "data/DatabaseTables.h"
#include "data/X_DatabaseManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/TextHelper.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/N_Constants.h"
#include "foundation/Util.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "platform/PlatformScript.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/StageList.h"
#include "ui/battle/StageRewardList.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/UiWorkshopMenu.h"

using SelectRank = UiPveStageSelection::SelectRank;
using battlescreens::SetShown;

namespace {

// Row building and drop filling run in separate groups, so changing the drops of a popup does not
// disturb a list still being built. Both drop routines share DROPS_GROUP because they write the
// same rewardList.
constexpr const char* ROWS_GROUP = "stageRows";
constexpr const char* DROPS_GROUP = "stageDrops";
// Fixed items the advert offers show.
constexpr const char* POTION_OFFER_ITEM = "IM046";
constexpr const char* CHIP_OFFER_ITEM = "IM069";
const engine::Color WHITE = engine::Color::White();
const engine::Color GREY = engine::Color::FromBytes(128, 128, 128, 255);

// The result is the second half of the row cache key, so each type needs its own text: two types
// with the same text would share one list of rows.
const char* StageTypeName(StageType type) {
    switch (type) {
    case StageType::ArcadeMode: return "ArcadeMode";
    case StageType::GauntletMode: return "GauntletMode";
    case StageType::EliteArcade: return "EliteArcade";
    case StageType::EliteGauntlet: return "EliteGauntlet";
    }
    return "";
}

// An unset list counts as holding nothing, so until SyncUnlockedStages has stored one, no stage
// passes as won.
bool Contains(const std::optional<std::vector<std::string>>& ids, const std::string& id) {
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// A torqa without a rank counts as the lowest rank, which gives it one skill in the popup.
int RankIdOf(const P_Torqa& torqa) { return torqa.rank ? torqa.rank->id : 1; }

// Unfolds the panel vertically, from a height of zero to full size in 0.2 seconds, with an
// optional fade-in over 0.3. Tweens already on the panel are stopped first, so a popup reopened
// quickly does not have an old one pulling against the new.
void PopIn(const engine::Ref<engine::RectTransform>& panel, bool fade) {
    if (!panel) return;
    engine::Tweens::Kill(*panel);
    engine::Tweens::Scale(panel, {1, 1, 1}, 0.2f).From(glm::vec3(1, 0, 1)).SetEase(engine::Ease::IN_QUAD);
    if (fade) engine::Tweens::Alpha(panel->GameObjectRef(), 1.0f, 0.3f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
}

} // namespace

// ---- the row key

const char* UiPveStageSelection::RankName(SelectRank rank) {
    // Serves two purposes: the first half of the row cache key and, in upper case, the rank shown
    // in the lock text.
    switch (rank) {
    case SelectRank::kilo: return "kilo";
    case SelectRank::mega: return "mega";
    case SelectRank::giga: return "giga";
    }
    return "";
}

void UiPveStageSelection::StageSelectionRank::SetRank(SelectRank value) {
    rank = value;
    Update();
}

void UiPveStageSelection::StageSelectionRank::SetType(StageType value) {
    type = value;
    Update();
}

// Both setters rebuild the text, so it always matches the two parts. A part not set yet adds
// nothing: mega alone gives "mega", and mega with ArcadeMode gives "megaArcadeMode".
void UiPveStageSelection::StageSelectionRank::Update() {
    text = std::string(rank ? RankName(*rank) : "") + (type ? StageTypeName(*type) : "");
}

// ---- opening and closing

void UiPveStageSelection::StartDeferred(engine::Routine routine, std::string group) {
    // The screen manager's object is never deactivated, so the steps outlive a hidden map.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(std::move(routine), std::move(group));
    else StartRoutine(std::move(routine), std::move(group));
}

// The flags are only ever raised here; LogOut lowers them. Only unlocked torqas count, and one
// giga torqa opens the mega tab as well, even if the player has no mega torqa.
void UiPveStageSelection::GetTorqaHave() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!user) return;
    for (const TorqaState& state : user->TorqasState()) {
        if (state.state != UnlockTorqaState::Unlocked) continue;
        if (!isMegaUnlock && state.current_rank == TorqaRank::Mega) isMegaUnlock = true;
        if (!isGigaUnlock && state.current_rank == TorqaRank::Giga) isMegaUnlock = isGigaUnlock = true;
    }
}

// The unlock flags are refreshed first because _SetRank reads them to decide on the lock.
// `pveMode` must be set before the steps start, since ShowSteps and the rows' cache key both read
// it.
void UiPveStageSelection::Show(StageType type, bool isDefault) {
    GetTorqaHave();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) {
        ui->ShowEquipTorqaOnHeader();
        ui->SetMenuBefore(GameObjectRef());
    }
    SetScreenShown(*this, true);
    pveMode = type;
    StartDeferred(ShowSteps(isDefault), "stageShow");
}

// Reopens on the tab used last, as selectedState survives Hide. When `isDefault` is false, the
// list also returns to the scroll position saved when the battle popup last opened.
engine::Routine UiPveStageSelection::ShowSteps(bool isDefault) {
    const engine::Ref<UiPveStageSelection> self(this);
    co_await ScreenStep();
    if (!self) co_return;
    alreadyOnThisMenu = true;
    battlescreens::SetBackActions(engine::Action<>(*this, &UiPveStageSelection::BackToPveMode), true);
    SetShown(lblNormalMode, pveMode == StageType::ArcadeMode);
    SetShown(lblBossMode, pveMode != StageType::ArcadeMode);
    SetRank(static_cast<SelectRank>(selectedState), isDefault);
    SetTabLooks(static_cast<SelectRank>(selectedState));
    if (rewardDescBox) rewardDescBox->GetGameObject().SetActive(false);
}

void UiPveStageSelection::Hide() {
    ClearStageList();
    SetScreenShown(*this, false);
}

bool UiPveStageSelection::IsShown() const { return IsScreenShown(*this); }

// Hides the cached rows of every rank and mode, not just the current ones, so nothing of the
// previous mode stays visible when the map opens in another. The rows are kept for reuse.
void UiPveStageSelection::ClearStageList() {
    if (!alreadyOnThisMenu) return;
    for (auto& [key, rows] : dictStageList)
        for (const engine::Ref<StageList>& row : rows)
            if (row) row->GetGameObject().SetActive(false);
}

bool UiPveStageSelection::isBattlePopUpActive() const { return popUpBattle && popUpBattle->ActiveInHierarchy(); }

// Replaces the whole list in one move, after it is complete. Without a user or a list from the
// user data, the previous ids stay in place.
void UiPveStageSelection::SyncUnlockedStages() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!user || !user->UnlockedStages()) return;
    std::vector<std::string> ids;
    for (const std::shared_ptr<N_TrStage>& result : *user->UnlockedStages()) ids.push_back(result ? result->StageID() : "");
    unlockedStage = std::move(ids);
}

void UiPveStageSelection::LogOut() {
    selectedState = static_cast<int>(SelectRank::kilo);
    pveMode = StageType::ArcadeMode;
    // Has to come before alreadyOnThisMenu is cleared, because LockAllStage does nothing once that
    // flag is false and the rows would keep the unlock state of the player who left.
    LockAllStage();
    alreadyOnThisMenu = false;
    unlockedStage.reset();
    isMegaUnlock = isGigaUnlock = false;
}

void UiPveStageSelection::LockAllStage() {
    if (!alreadyOnThisMenu) return;
    for (auto& [key, rows] : dictStageList)
        for (const engine::Ref<StageList>& row : rows) {
            if (!row) continue;
            row->GetGameObject().SetActive(false);
            row->CheckUnlockState(false);
        }
}

// ---- rank tabs and rows

void UiPveStageSelection::SelectTab(SelectRank rank) {
    PlayScreenSound(SFX::menu_button);
    // Tapping the open tab plays the sound but rebuilds nothing. This works because selectedState
    // holds the open rank between visits.
    if (static_cast<int>(rank) == selectedState) return;
    selectedState = static_cast<int>(rank);
    ClearStageList();
    SetRank(rank, true);
}

void UiPveStageSelection::SelectKiloRank() { SelectTab(SelectRank::kilo); }
void UiPveStageSelection::SelectMegaRank() { SelectTab(SelectRank::mega); }
void UiPveStageSelection::SelectGigaRank() { SelectTab(SelectRank::giga); }

void UiPveStageSelection::SetRank(SelectRank rank, bool isDefault) {
    // Raising the counter here makes any earlier run stale at once: it compares its own number
    // after each wait and stops. Without this, two quick tab changes could have two runs adding
    // rows at the same time.
    StartDeferred(_SetRank(rank, isDefault, ++rowsGeneration), ROWS_GROUP);
}

void UiPveStageSelection::SetTabLooks(SelectRank rank) {
    SetShown(enableRankKilo, rank == SelectRank::kilo);
    SetShown(disableRankKilo, rank != SelectRank::kilo);
    SetShown(enableRankMega, rank == SelectRank::mega);
    SetShown(disableRankMega, rank != SelectRank::mega);
    SetShown(enableRankGiga, rank == SelectRank::giga);
    SetShown(disableRankGiga, rank != SelectRank::giga);
    // Indexed by the rank's value, so the order must stay kilo, mega, giga.
    static constexpr const char* BADGES[] = {"circle_kilo", "circle_mega", "circle_giga"};
    battlescreens::SetSprite(circleRankImage, BADGES[static_cast<int>(rank)]);
}

// Indexing creates an empty list for a pair of rank and mode not met before, so the returned
// reference is always valid. EnableStageList uses find instead and adds no entry.
std::vector<engine::Ref<StageList>>& UiPveStageSelection::RowsOf(SelectRank rank) {
    return dictStageList[StageSelectionRank(rank, pveMode).ToString()];
}

// Returns an empty reference when the template or container is missing, the load fails, or the
// copy has no StageList. _SetRank then stops adding rows and goes on with those it has.
engine::Ref<StageList> UiPveStageSelection::MakeRow() {
    if (stageListTemplate.empty() || !StageListContainer) return {};
    const std::shared_ptr<const engine::Template> tpl = engine::Resources::Load(stageListTemplate.Str());
    if (!tpl) return {};
    const engine::Ref<engine::GameObject> copy =
        engine::Instantiate(tpl, engine::Ref<engine::Transform>(StageListContainer->GetTransform()));
    return copy ? copy->GetComponent<StageList>() : engine::Ref<StageList>();
}

// Works in four steps: hide all rows, refill the cached ones, build the missing ones over several
// fixed updates, then set the lock, background and scroll before showing the list. Everything up
// to the first missing row happens without a wait, so a fully cached tab is ready in one go.
engine::Routine UiPveStageSelection::_SetRank(SelectRank rank, bool isDefault, int generation) {
    const engine::Ref<UiPveStageSelection> self(this);
    currentRank = rank;
    ClearStageList();
    selectedState = static_cast<int>(rank);
    SetTabLooks(rank);
    // Kilo has no unlock condition, so a lock left by another tab is cleared straight away. Mega
    // and giga set theirs after the rows are built.
    if (rank == SelectRank::kilo) {
        SetShown(dimmer, false);
        ShowLockText(false);
    }
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    // Ranks start at 0 here but at 1 in the stage data: mega is 1 on this screen and is requested
    // as 2.
    const std::vector<std::shared_ptr<P_Stage>> stages =
        views ? views->GetStages(static_cast<int>(pveMode), static_cast<int>(rank) + 1) : std::vector<std::shared_ptr<P_Stage>>();
    // Taken before the first wait, so the rows of this run go under the mode it started with, even
    // if `pveMode` changes while it is waiting.
    const std::string key = StageSelectionRank(rank, pveMode).ToString();
    // Rows already built are refilled at once; a list that a replaced run left short gets its
    // missing rows built below.
    const size_t built = std::min(dictStageList[key].size(), stages.size());
    for (size_t i = 0; i < built; ++i) {
        const engine::Ref<StageList> row = dictStageList[key][i];
        if (!row) continue;
        row->SetData(stages[i], self, static_cast<int>(i) + 1, rank);
        if (i + 1 == stages.size()) row->DisableLine();
    }
    // If 10 stages are due and an earlier run left 4 rows, this starts at i = 4, numbers that row
    // 5 and ends with row 10, whose line is switched off. Each new row takes two fixed updates, so
    // those 6 rows take 12.
    for (size_t i = built; i < stages.size(); ++i) {
        const engine::Ref<StageList> row = MakeRow();
        if (!row) break;
        // Listed at once, so a run replaced before filling it leaves no row outside the cache.
        dictStageList[key].push_back(row);
        co_await engine::WaitForFixedUpdate();
        // The screen may be gone or another run may have started during the wait, so both are
        // tested before any member is touched. The row is tested separately below, as it can be
        // destroyed on its own.
        if (!self || generation != rowsGeneration) co_return;
        if (row) row->SetData(stages[i], self, static_cast<int>(i) + 1, rank);
        co_await engine::WaitForFixedUpdate();
        if (!self || generation != rowsGeneration) co_return;
        if (row && i + 1 == stages.size()) row->DisableLine();
    }
    alreadyOnThisMenu = true;
    if ((rank == SelectRank::mega || rank == SelectRank::giga) && currentRank == rank) {
        const bool open = rank == SelectRank::mega ? isMegaUnlock : isGigaUnlock;
        SetShown(dimmer, !open);
        ShowLockText(!open);
        // The name of the lock text's parent object doubles as the key of its wording, so renaming
        // that object changes which text is looked up. Without tables, the name itself serves as
        // the format.
        if (!open && lockText) {
            DatabaseTables* tables = X_DatabaseManager::RunningTables();
            const std::string key = LockTextElement()->name;
            const std::string format = tables ? tables->uis.GetContentByName(key) : key;
            lockText->SetText(server::Util::GetFormattedString(format, engine::text::ToUpper(RankName(rank))));
        }
    }
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetParticleBackground(true, static_cast<TorqaRank>(static_cast<int>(rank) + 1), {});
    // The saved value is clamped because an elastic scroll view can report a position slightly
    // outside 0 to 1 while it is overscrolled.
    if (!isDefault && stageScroll) stageScroll->SetHorizontalNormalizedPosition(std::clamp(lastScrollValue, 0.0f, 1.0f));
    // Reverses the hiding done by ClearStageList at the start. A run that quits at a generation
    // check does not get here and leaves this step to the run that replaced it.
    EnableStageList(rank);
}

// Gives the object that is switched on and off with the lock: the text's parent, or the text's own
// object when it has no parent.
engine::Ref<engine::GameObject> UiPveStageSelection::LockTextElement() const {
    if (!lockText) return {};
    const engine::Ref<engine::Transform> parent = lockText->GetTransform().GetParent();
    return parent ? parent->GameObjectRef() : lockText->GameObjectRef();
}

void UiPveStageSelection::ShowLockText(bool shown) {
    if (const engine::Ref<engine::GameObject> element = LockTextElement()) element->SetActive(shown);
}

void UiPveStageSelection::EnableStageList(SelectRank rank) {
    const auto found = dictStageList.find(StageSelectionRank(rank, pveMode).ToString());
    if (found == dictStageList.end()) return;
    for (const engine::Ref<StageList>& row : found->second) {
        // The tutorial stage's row stays hidden.
        if (row && !(row->pStage && row->pStage->id == N_Constants::TUTORIAL_STAGE)) row->GetGameObject().SetActive(true);
    }
}

// ---- the battle popup

void UiPveStageSelection::SetMainEnemy(const std::shared_ptr<P_Torqa>& torqa) {
    mainEnemy = torqa;
    enemytorqaId = torqa ? torqa->id : std::string();
    enemyTorqaName = torqa ? torqa->Name() : std::string();
    battlescreens::SetText(lblTorqaName, engine::text::ToUpper(enemyTorqaName));
    StartDeferred(WaitToSetEnemyTorqaName(), "stageName");
    skillEnemyValue = torqa ? std::clamp(RankIdOf(*torqa), 1, 3) : 1;
}

// Fills the popup for a normal or an elite stage; the two toggles call it again with the other
// variant. The order matters: enemies come first, because icon and skills depend on them, and
// `stage` is settled before the drops, because SetRewards compares against it.
void UiPveStageSelection::SetData(std::shared_ptr<P_Stage> stg) {
    if (!stg) return;
    stageSelected = stg;
    const engine::Ref<GameManager> game = GameManager::Instance();
    // The elite toggle opens only after the normal stage has been won. For an elite stage this
    // result is provisional: its id is tested here too, but the elite branch further down sets the
    // toggle and highlights again.
    if (pveMode == StageType::ArcadeMode) {
        const bool won = Contains(unlockedStage, stg->id);
        if (toggleElite) toggleElite->interactable = won;
        SetShown(lockStageElite, !won && !(game && game->isTutorial));
        SetShown(toggleNormalHighlight, true);
        SetShown(toggleEliteHighlight, false);
    }
    torqaEnemy.assign(stg->enemies.size(), nullptr);
    // Each pass replaces the main enemy, so the last one stays: with three enemies, the popup
    // shows the name, icon and skills of the third. The others appear only as small icons, as far
    // as there are slots.
    if (pveMode == StageType::GauntletMode) {
        SetShown(torqaChildContainer, true);
        for (size_t i = 0; i < stg->enemies.size(); ++i) {
            torqaEnemy[i] = stg->enemies[i];
            SetMainEnemy(stg->enemies[i]);
            if (i < iconTorqaChild.size()) battlescreens::SetSprite(iconTorqaChild[i], stg->enemies[i] ? stg->enemies[i]->id : "");
        }
        eliteStageMode = StageType::EliteGauntlet;
    } else {
        if (!stg->enemies.empty()) {
            torqaEnemy[0] = stg->enemies[0];
            SetMainEnemy(stg->enemies[0]);
        }
        SetShown(torqaChildContainer, false);
        eliteStageMode = StageType::EliteArcade;
    }
    // The stage's own type decides which frame is shown, not `pveMode`, which does not change when
    // the player switches to the elite variant.
    const int typeId = stg->type ? stg->type->id : 0;
    if (typeId == static_cast<int>(StageType::EliteArcade) || typeId == static_cast<int>(StageType::EliteGauntlet)) {
        SetShown(toggleEliteHighlight, true);
        SetShown(toggleNormalHighlight, false);
        SetShown(lockStageElite, false);
        if (toggleElite) toggleElite->interactable = true;
        SetShown(frameNormal, false);
        SetShown(frameElite, true);
    } else {
        SetShown(toggleNormalHighlight, true);
        SetShown(toggleEliteHighlight, false);
        const engine::Ref<DataViewManager> views = DataViewManager::Instance();
        // Needs eliteStageMode from the block above. A stage without an elite counterpart gets
        // null, which hides the toggle and makes OnClickToggleElite do nothing.
        stageElite = views ? views->GetEliteStage(stg->id, static_cast<int>(eliteStageMode), stg->rank ? stg->rank->id : 0)
                           : nullptr;
        if (toggleElite) toggleElite->GetGameObject().SetActive(stageElite != nullptr);
        // Set only for a normal stage. While the elite variant is on show, this still points at
        // the normal one, which is how OnClickToggleNormal finds its way back.
        stage = stg;
        SetShown(frameNormal, true);
        SetShown(frameElite, false);
    }
    battlescreens::SetSprite(torqaIcon, enemytorqaId);

    // The pooled rows are hidden first, since the new stage may have fewer drops than the last one
    // and SetRewards only fills the rows it needs.
    ClearRewardList();
    SetRewards(stg->stageDrop);

    enemySkillName.assign(static_cast<size_t>(skillEnemyValue), "");
    enemySkillDesc.assign(static_cast<size_t>(skillEnemyValue), "");
    const std::vector<std::shared_ptr<P_Skill>> noSkills;
    const std::vector<std::shared_ptr<P_Skill>>& skills = mainEnemy ? mainEnemy->GetPSkills() : noSkills;
    // One entry per skill the rank allows: an enemy of rank 2 gets two, and the third icon is
    // hidden below. A skill missing from the data leaves empty texts rather than shifting the
    // others.
    for (int i = 0; i < skillEnemyValue; ++i) {
        const std::shared_ptr<P_Skill> skill = static_cast<size_t>(i) < skills.size() ? skills[i] : nullptr;
        enemySkillName[i] = skill ? skill->name : "";
        enemySkillDesc[i] = skill ? skill->description : "";
        if (static_cast<size_t>(i) < skillIcon.size()) battlescreens::SetSprite(skillIcon[i], skill ? skill->id : "");
    }
    const bool several = mainEnemy && RankIdOf(*mainEnemy) > 1;
    SetShown(nextSkillButton, several);
    SetShown(prevSkillButton, several);
    for (size_t i = 0; i < skillIcon.size(); ++i) {
        if (!skillIcon[i]) continue;
        skillIcon[i]->GetGameObject().SetActive(static_cast<int>(i) < skillEnemyValue);
        skillIcon[i]->color = i == 0 ? WHITE : GREY;
    }
    skillCount = 0;
    StartDeferred(WaitToSetEnemyTorqaSkill(0), "stageSkill");
    ApplySkillInfo();

    // Switching between normal and elite happens with the popup already open, so the opening
    // animation, dimmer and saved scroll position are left alone then.
    if (!isBattlePopUpActive()) ShowBattlePopUp();
    StartDeferred(SetEnergy(), "stageEnergy");
    // Drop items are requested only while the stage has no stored answer. Until one arrives, the
    // popup shows the drops from the stage's own data.
    if (!stg->isSynced) {
        if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
            commands->DoBattleStage(Enums::BATTLE_COMMAND::GET_DROP_ITEMS, stg->id);
    }
}

void UiPveStageSelection::OnClickToggleNormal() { SetData(stage); }

void UiPveStageSelection::OnClickToggleElite() {
    if (stageElite) SetData(stageElite);
}

// Wraps around at the end: with three skills, 2 goes to 0. With a single skill, the index stays 0.
void UiPveStageSelection::nextButton() {
    skillCount = skillCount + 1 > skillEnemyValue - 1 ? 0 : skillCount + 1;
    ApplySkillInfo();
}

// Wraps around at the start: with three skills, 0 goes to 2.
void UiPveStageSelection::prevButton() {
    skillCount = skillCount - 1 < 0 ? skillEnemyValue - 1 : skillCount - 1;
    ApplySkillInfo();
}

void UiPveStageSelection::ChangeSkillInfo(int count) {
    skillCount = count;
    ApplySkillInfo();
}

// Brings the highlight, texts and glow in line with skillCount. SetData ends up here too, so
// opening a stage also plays the button sound.
void UiPveStageSelection::ApplySkillInfo() {
    PlayScreenSound(SFX::button);
    if (skillCount < 0 || skillCount > 2) return;
    for (size_t i = 0; i < skillIcon.size(); ++i)
        if (skillIcon[i]) skillIcon[i]->color = static_cast<int>(i) == skillCount ? WHITE : GREY;
    StartDeferred(WaitToSetEnemyTorqaSkill(skillCount), "stageSkill");
    const size_t index = static_cast<size_t>(skillCount);
    if (buttonSkillVfx && index < skillIcon.size() && skillIcon[index]) {
        buttonSkillVfx->SetParent(engine::Ref<engine::Transform>(skillIcon[index]->GetTransform()), false);
        buttonSkillVfx->localPosition = glm::vec3(0.0f);
    }
}

// `index` counts within the drops on show. Only x is taken from the row, so the box slides along
// the list at its own height.
void UiPveStageSelection::ShowRewardDesc(int index) {
    if (!rewardDescBox || index < 0 || static_cast<size_t>(index) >= rewardList.size() || !rewardList[index]) return;
    rewardDescBox->GetGameObject().SetActive(true);
    rewardDescBox->localPosition.x = rewardList[index]->GetTransform().localPosition.x;
}

void UiPveStageSelection::HideRewardDesc() {
    if (rewardDescBox) rewardDescBox->GetGameObject().SetActive(false);
}

void UiPveStageSelection::ShowBattlePopUp() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    // Without an equipped torqa there is nothing to fight with, so the battle button gives way to
    // the one leading to the torqa screen.
    const bool hasTop = user && user->TorqaEquipped();
    if (battleButton) battleButton->GetGameObject().SetActive(hasTop);
    SetShown(goToTorqapediaButton, !hasTop);
    // Remembered here because this is where the player leaves the list; _SetRank restores it when
    // the map is shown with `isDefault` false.
    if (stageScroll) lastScrollValue = stageScroll->GetHorizontalNormalizedPosition();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->makeDimmerForPopup();
    battlescreens::ShowOverCanvas(popUpBattle);
    PopIn(stageInfo, true);
    PopIn(battleButton, true);
    PopIn(battleButtonGlow, false);
    if (buttonSkillVfx && !skillIcon.empty() && skillIcon[0]) {
        buttonSkillVfx->SetParent(engine::Ref<engine::Transform>(skillIcon[0]->GetTransform()), false);
        buttonSkillVfx->localPosition = glm::vec3(0.0f);
    }
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiPveStageSelection::CloseBattlePopUp));
}

void UiPveStageSelection::CloseBattlePopUp() {
    PlayScreenSound(SFX::back_button);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->RemoveDimmerForPopup();
    battlescreens::PutBackUnder(popUpBattle, GetGameObject());
    // The device's back button closed the popup until now; from here on it leaves the map again.
    // ShowBattlePopUp sets the opposite, and the two must stay paired.
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiPveStageSelection::BackToPveMode));
}

// ---- drops

engine::Ref<StageRewardList> UiPveStageSelection::RewardRow(size_t index) {
    // Rows are created once per position and then reused for later stages. A slot whose creation
    // failed stays empty and is tried again the next time it is needed.
    if (index < rewardPool.size() && rewardPool[index]) return rewardPool[index];
    if (rewardListTemplate.empty() || !rewardContainer) return {};
    const std::shared_ptr<const engine::Template> tpl = engine::Resources::Load(rewardListTemplate.Str());
    const engine::Ref<engine::GameObject> copy =
        tpl ? engine::Instantiate(tpl, engine::Ref<engine::Transform>(rewardContainer->GetTransform())) : engine::Ref<engine::GameObject>();
    const engine::Ref<StageRewardList> row = copy ? copy->GetComponent<StageRewardList>() : engine::Ref<StageRewardList>();
    // Grows just far enough to hold the index: with two rows in the pool, asking for index 3 makes
    // it four long and leaves slot 2 empty until it is asked for.
    if (rewardPool.size() <= index) rewardPool.resize(index + 1);
    rewardPool[index] = row;
    return row;
}

// rewardList covers only the drops of the current stage and borrows its rows from the pool at the
// same index. An index beyond the list is ignored.
void UiPveStageSelection::FillRewardRow(size_t index, const std::string& itemId, int quantity) {
    if (index >= rewardList.size()) return;
    if (!rewardList[index]) rewardList[index] = RewardRow(index);
    if (rewardList[index]) rewardList[index]->SetData(itemId, true, quantity, false);
}

// Goes through the pool rather than rewardList, which is cut to the current stage. After a stage
// with 6 drops and then one with 2, the four surplus rows are known only to the pool.
void UiPveStageSelection::ClearRewardList() {
    for (const engine::Ref<StageRewardList>& row : rewardPool)
        if (row) row->GetGameObject().SetActive(false);
}

void UiPveStageSelection::SetRewards(std::shared_ptr<const P_StageDrop> drop) {
    // A stored answer is preferred over the stage data, but only if the drops belong to the normal
    // stage. For an elite stage the ids differ, so its own data is listed.
    if (drop && stage && drop->stageID == stage->id && stage->isSynced) {
        // The routine gets its own copy and shared ownership of it, so the list stays valid across
        // the waits.
        SetRewardsNItems(stage->id, std::make_shared<const N_Items>(stage->syncedStageDrop));
        return;
    }
    // Both drop routines take their number from the same counter, so an answer that arrives while
    // these rows are still being filled stops this run instead of mixing with it.
    StartDeferred(_SetRewards(std::move(drop), ++dropsGeneration), DROPS_GROUP);
}

engine::Routine UiPveStageSelection::_SetRewards(std::shared_ptr<const P_StageDrop> drop, int generation) {
    const engine::Ref<UiPveStageSelection> self(this);
    if (!drop) co_return;
    rewardList.assign(drop->details.size(), engine::Ref<StageRewardList>());
    for (size_t i = 0; i < drop->details.size(); ++i) {
        // A missing entry leaves its position empty; the following drops keep their own index.
        if (!drop->details[i]) continue;
        FillRewardRow(i, drop->details[i]->ItemID(), drop->details[i]->ItemQuantity());
        co_await engine::WaitForFixedUpdate();
        if (!self || generation != dropsGeneration) co_return;
    }
}

void UiPveStageSelection::SetRewardsNItems(std::string stageId, std::shared_ptr<const N_Items> rewards) {
    // An answer for a stage no longer shown would list the wrong drops.
    if (!stageSelected || stageId != stageSelected->id) {
        // Happens when the player switches to the elite variant before the normal stage's answer
        // arrives. The drops are stored without being shown, so switching back can use them. An
        // empty answer is not stored, and the stage will ask again.
        if (rewards && stage && !stage->isSynced && stageId == stage->id && !rewards->Collections().empty()) {
            stage->syncedStageDrop = *rewards;
            stage->isSynced = true;
        }
        return;
    }
    StartDeferred(_SetRewardsNItems(std::move(stageId), std::move(rewards), ++dropsGeneration), DROPS_GROUP);
}

engine::Routine UiPveStageSelection::_SetRewardsNItems(std::string stageId, std::shared_ptr<const N_Items> rewards,
                                                       int generation) {
    const engine::Ref<UiPveStageSelection> self(this);
    if (!rewards) co_return;
    // The rows filled from the stage data are hidden first, as the answer may hold fewer items
    // than were listed.
    ClearRewardList();
    const std::vector<N_Item> items = rewards->Collections();
    rewardList.assign(items.size(), engine::Ref<StageRewardList>());
    for (size_t i = 0; i < items.size(); ++i) {
        FillRewardRow(i, items[i].ItemID(), items[i].Quantity());
        co_await engine::WaitForFixedUpdate();
        if (!self || generation != dropsGeneration) co_return;
    }
    // Reached only when every item has been listed; a run that was replaced has already left and
    // stores nothing. The id test keeps an elite stage's drops from being saved on the normal one.
    if (stage && !stage->isSynced && !items.empty() && stageId == stage->id) {
        stage->syncedStageDrop = *rewards;
        stage->isSynced = true;
    }
}

// ---- the way into the battle

void UiPveStageSelection::ToBattle() {
    PlayScreenSound(SFX::play_button);
    CheckBeforeToBattle();
}

// Fails when there is no user or no selected stage, so the way into battle stays shut in those
// cases too.
bool UiPveStageSelection::PassesEnergyCheck() const {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    return user && stageSelected && HasEnergyFor(user->Energy(), stageSelected->cost);
}

// Lack of energy is dealt with before missing equipment. With both a potion and a chip equipped
// the battle starts directly; otherwise a question opens first, from which the player can still go
// on.
void UiPveStageSelection::CheckBeforeToBattle() {
    SetShown(framePotionAds, false);
    SetShown(frameAugmentedAds, false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiWorkshopMenu> workshop = ui ? ui->GetWorkshop() : engine::Ref<UiWorkshopMenu>();
    const bool potion = workshop && workshop->IsEquipPotion();
    const bool chip = workshop && workshop->IsEquipAugmentedChip();
    CloseBattlePopUp();
    if (!PassesEnergyCheck()) {
        const engine::Ref<UserDataManager> user = UserDataManager::Instance();
        const engine::Ref<GameManager> game = GameManager::Instance();
        if (user && user->TutorialPhase() > 7 && game) game->SendRewardedAdsRequest(false, "");
        HideNotEquipAugmented();
        if (ui) ui->ShowPopup(UIManager::Popup::NotEnoughtPopup);
        return;
    }
    if (potion && chip) {
        HideNotEquipAugmented();
        GoToBattle();
        return;
    }
    // The wording names what is missing, not what is equipped: with only a chip it asks about the
    // potion, with only a potion about the chip, and with neither about both.
    const char* key = chip ? "lbl_not_equip_potion" : potion ? "lbl_not_equip_aug" : "lbl_not_equip_potion_aug";
    battlescreens::SetText(labelNotEquip, battlescreens::Label(key));
    // Must follow CloseBattlePopUp, which points the back button at leaving the map. In the other
    // order, back would leave the map with the question still open.
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiPveStageSelection::HideNotEquipAugmented));
    battlescreens::ShowOverCanvas(frameNotEquip);
}

void UiPveStageSelection::GoToBattle() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : engine::Ref<Torqa3DView>()) {
        static constexpr Torqa3DView::ARENA ARENAS[] = {Torqa3DView::ARENA::Stadium, Torqa3DView::ARENA::GhoulPalace,
                                                        Torqa3DView::ARENA::AncientColoseum};
        // The arena follows the open tab: kilo gives the Stadium, mega the GhoulPalace and giga
        // the AncientColoseum. The clamp keeps the index inside the table.
        view->ChangeArena(ARENAS[std::clamp(selectedState, 0, 2)]);
    }
    PlayScreenSound(SFX::play_button);
    HideNotEquipAugmented();
    // Cleared before the battle is requested, so a flag left from an earlier quick play does not
    // carry over to a stage chosen on the map.
    if (const engine::Ref<GameplayManager> battle = GameplayManager::Instance()) battle->isQuickPlay = false;
    if (const engine::Ref<GameManager> game = GameManager::Instance(); game && stageSelected)
        game->GoToBattle(stageSelected->id, stageSelected->cost);
}

// Also restores the back button's way out of the map, which the question had taken over.
void UiPveStageSelection::HideNotEquipAugmented() {
    battlescreens::PutBackUnder(frameNotEquip, GetGameObject());
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiPveStageSelection::BackToPveMode));
}

void UiPveStageSelection::GoToAugmentedWorkshop() {
    PlayScreenSound(SFX::button);
    // The question sits over the canvas rather than under this screen, so it is put back before
    // the view changes; hiding the map alone would not take it along.
    HideNotEquipAugmented();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Workshop, true);
}

void UiPveStageSelection::GoToTorqapedia() {
    PlayScreenSound(SFX::menu_button);
    CloseBattlePopUp();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::ManageTorqa, true);
}

void UiPveStageSelection::BackToPveMode() {
    Hide();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->HideEquipTorqaOnHeader();
    PlayScreenSound(SFX::back_button);
    if (ui) ui->SetState(UIManager::ViewState::PVE, true);
}

// ---- advert offers

void UiPveStageSelection::SetPotionAugmentedAdsRewards(std::string potionId, std::string chipId) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const engine::Ref<PlatformScript> platform = FindSingleton<PlatformScript>();
    if (!views || !platform || !platform->RewardedVideoLoaded()) return;
    const auto offer = [&views](const std::string& id, const char* fixedItem, const engine::OptRef<engine::GameObject>& frame,
                                const engine::OptRef<engine::Image>& icon, const engine::OptRef<engine::Text>& label) {
        if (!views->GetItemByID(id)) return;
        const std::shared_ptr<const P_Item> shown = views->GetItemByID(fixedItem);
        if (!shown) return;
        battlescreens::SetSprite(icon, shown->id);
        battlescreens::SetText(label, shown->name);
        SetShown(frame, true);
    };
    offer(potionId, POTION_OFFER_ITEM, framePotionAds, potionAdsIcon, potionAdsLabel);
    offer(chipId, CHIP_OFFER_ITEM, frameAugmentedAds, AugmentedAdsIcon, AugmentedAdsLabel);
}

// Goes on to the battle without asking about equipment again, but repeats the energy check. Both
// offers end here.
void UiPveStageSelection::OnSuccesWatchAdsPotion([[maybe_unused]] bool watched) {
    if (!PassesEnergyCheck()) return;
    HideNotEquipAugmented();
    GoToBattle();
}

void UiPveStageSelection::OnSuccesWatchAdsAugmented(bool watched) { OnSuccesWatchAdsPotion(watched); }

// ---- deferred label setters

engine::Routine UiPveStageSelection::WaitToSetEnemyTorqaName() {
    const engine::Ref<UiPveStageSelection> self(this);
    co_await engine::WaitForSeconds(0.1);
    if (self) battlescreens::SetText(lblTorqaName, engine::text::ToUpper(enemyTorqaName));
}

engine::Routine UiPveStageSelection::WaitToSetEnemyTorqaSkill(int count) {
    const engine::Ref<UiPveStageSelection> self(this);
    co_await engine::WaitForSeconds(0.1);
    // Checked after the wait because SetData may have resized the lists for an enemy with fewer
    // skills: index 2 is valid for three skills but not for one.
    if (!self || count < 0 || static_cast<size_t>(count) >= enemySkillName.size()) co_return;
    battlescreens::SetText(lblSkillName, engine::text::ToUpper(enemySkillName[count]));
    battlescreens::SetText(lblSkillDesc, enemySkillDesc[count]);
}

engine::Routine UiPveStageSelection::SetEnergy() {
    const engine::Ref<UiPveStageSelection> self(this);
    // Unlike the other label routines, this one builds its text before the wait, from the stage
    // selected when it starts.
    const std::string text =
        server::Util::GetFormattedString(battlescreens::Label("lbl_energy_used"), stageSelected ? stageSelected->cost : 0);
    co_await engine::WaitForSeconds(0.1);
    if (self) battlescreens::SetText(lblEnergyValue, text);
}

// Label and text are taken by value, so both outlive the caller during the wait and no access to
// the screen is needed afterwards.
engine::Routine UiPveStageSelection::SetText(engine::Ref<engine::Text> label, std::string text) {
    co_await engine::WaitForSeconds(0.1);
    battlescreens::SetText(label, std::move(text));
}
