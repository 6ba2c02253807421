/*
 * Runs the lobby of a shadow battle: the player's card, the opponent's card, the search effect and
 * the buttons that lead out. Show opens the screen and SetPlayer fills the player's side from a
 * record. SetData stores an opponent's answer and either starts the timed search, which ends in
 * SetEnemy, or calls SetEnemy at once when the screen is hidden. The optional enemyInfo decides
 * whether an opponent's card is shown. The search routines run on the UI manager, so they are
 * stopped by group and test that the lobby still exists after each wait.
 */
#include "ui/battle/UIShadowBattle.h"

#include "battle/GameplayManager.h"
#include "control/GameManager.h"
#include "data/B_Trail.h"
#include "data/B_Vovozuv.h"
#include "data/DataViewManager.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Util.h"
#include "platform/CrossPromotion.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/torqa/Torqa3DView.h"

using battlescreens::SetShown;
using battlescreens::SetSprite;
using battlescreens::SetText;

namespace {

// There are two groups because SetEnemy can run inside the search routine and has to stop the name
// cycle without stopping the search it was called from.
constexpr const char* SEARCH_GROUP = "shadowSearch";
constexpr const char* NAMES_GROUP = "shadowNames";
constexpr const char* PLACEHOLDER_TOP = "GD999";

// Without a UI manager the routine is not started at all.
void StartOnManager(engine::Routine routine, const char* group) {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(std::move(routine), group);
}

void StopOnManager(const char* group) {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StopRoutines(group);
}

std::shared_ptr<P_Torqa> TorqaById(const std::string& id) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    return views && !id.empty() ? views->GetTorqaByIDRef(id) : nullptr;
}

} // namespace

// ---- opening and the player's card

void UIShadowBattle::ShowStakes() {
    SetText(labelRatingGet, "+" + std::to_string(ratingWillGet));
    SetText(labelRatingDetuct, std::to_string(ratingWillDetuct));
}

void UIShadowBattle::ShowTier(int rating, const engine::Ref<engine::Text>& label, const engine::Ref<engine::Image>& icon,
                              const engine::Ref<engine::Text>& value) {
    DataViewManager::GetRatingPVPTier(rating, label, icon);
    SetText(value, std::to_string(rating));
}

// Without an equipped top only the placeholder picture is set; name and background keep what they
// had. With one, the background comes from the database row and the name from the view data, and
// each is left alone when its source has no entry.
void UIShadowBattle::ShowPlayerTop() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    const std::shared_ptr<P_Torqa> top = user ? user->TorqaEquipped() : nullptr;
    if (!top) {
        SetSprite(playerTorqa, PLACEHOLDER_TOP);
        return;
    }
    SetSprite(playerTorqa, top->id);
    const engine::Ref<X_DatabaseManager> database = X_DatabaseManager::Instance();
    if (const std::shared_ptr<P_Torqa> row = database ? database->GetPTorqaByID(top->id) : nullptr)
        SetSprite(playerBackgroundTorqa, "bg_" + row->HeaderId());
    if (const std::shared_ptr<P_Torqa> named = TorqaById(top->id)) SetText(playerTorqaName, named->Name());
}

// This can run before SetPlayer has brought a player record; the rating part is then skipped, and
// SetPlayer draws it later.
void UIShadowBattle::Show() {
    battlescreens::SetBackActions(engine::Action<>(*this, &UIShadowBattle::BackToPvpMode), true);
    SetShown(fxBack, false);
    SetShown(fxFront, false);
    SetScreenShown(*this, true);
    isOpened = true;
    // The type is set on opening, since PlayShadowFight does not choose it.
    if (const engine::Ref<GameplayManager> battle = GameplayManager::Instance())
        battle->battleType = Enums::BATTLE_TYPE::SHADOW_BATTLE;
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (user) {
        SetSprite(playerAvater, UIManager::GetAvatarIconName(user->AvatarId()) + "_bg");
        SetText(playerName, user->Nickname());
    }
    SetRatingForQuickPlat();
    ShowStakes();
    if (user && user->TorqaEquipped()) ShowPlayerTop();
    if (playerInfo && user) {
        ratingPlayer = user->GetRating();
        ShowTier(ratingPlayer, playerTierLabel, playerTierIcon, playerRankValue);
        const engine::Ref<UIManager> ui = UIManager::Instance();
        if (const engine::Ref<UiWinLosePopUp> result = ui ? ui->GetWinLosePopUp() : engine::Ref<UiWinLosePopUp>()) {
            // Opening the lobby sets both the old and the base rating on the result screen;
            // SetPlayer sets only the old one.
            result->SetRatingOld(ratingPlayer);
            result->SetRatingBase(ratingPlayer);
        }
    }
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) {
        ui->RemoveDimmerForPopup();
        ui->ShowEquipTorqaOnHeader();
    }
    SetShown(goToTorqaListButton, false);
    battlescreens::ShowBanner(false);
}

// A null record still redraws the card from the user data. A given one has its rating written to
// the user data first, because the rating shown is read back from there; without user data it
// shows 0.
void UIShadowBattle::SetPlayer(const N_ShadowBattleInformation* info) {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (info) {
        playerInfo = *info;
        if (user) user->SetRating(info->Rating());
    }
    ShowPlayerTop();
    ratingPlayer = user ? user->GetRating() : 0;
    ShowTier(ratingPlayer, playerTierLabel, playerTierIcon, playerRankValue);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UiWinLosePopUp> result = ui ? ui->GetWinLosePopUp() : engine::Ref<UiWinLosePopUp>())
        result->SetRatingOld(ratingPlayer);
    if (ui) ui->RemoveDimmerForPopup();
    SetGCTPlayer();
}

// ---- companion, codex and trail

namespace {

// It holds references to the caller's icon fields, so it must not outlive them.
struct GctIcons {
    const engine::Ref<engine::Image>& companion;
    const engine::Ref<engine::Image>& codex;
    const engine::Ref<engine::Image>& trail;
};

// Fills one side's three icons from `record` (empty slots without one); returns the trail
// header's id, "" when there is none.
std::string FillGct(const GctIcons& icons, const N_GCTEquipped* record, const engine::SpriteName& empty) {
    // The slots are emptied first, so an item the record lacks does not leave the previous icon in
    // place.
    for (const engine::Ref<engine::Image>* icon : {&icons.companion, &icons.codex, &icons.trail}) {
        if (!*icon) continue;
        (*icon)->sprite = empty;
        (*icon)->SetEnabled(true);
    }
    if (!record) return {};
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    // Companion and trail ids are resolved to a header and drawn only if one is found. The codex
    // id serves as the sprite name directly and needs no view data.
    const std::optional<B_VovozuvHeader> companion = views ? views->GetVovozuvHeader(record->GetVovozuvID()) : std::nullopt;
    const std::optional<B_TrailHeader> trail = views ? views->GetTrailHeader(record->GetTrailID()) : std::nullopt;
    const std::string companionSprite = companion ? companion->id : std::string();
    const std::string trailSprite = trail ? trail->id : std::string();
    if (!companionSprite.empty()) SetSprite(icons.companion, companionSprite);
    if (!record->GetCodexID().empty()) SetSprite(icons.codex, record->GetCodexID());
    if (!trailSprite.empty()) SetSprite(icons.trail, trailSprite);
    return trailSprite;
}

} // namespace

void UIShadowBattle::SetGCTPlayer() {
    if (playerInfo) gctPlayer = playerInfo->gcte;
    else gctPlayer.reset();
    FillGct({playerVovozuvIcon, playerCodexIcon, playerTrailIcon}, gctPlayer ? &*gctPlayer : nullptr, emptyGCT);
}

void UIShadowBattle::SetGCTEnemy() {
    gctEnemy = enemyInfo ? std::make_shared<const N_GCTEquipped>(enemyInfo->gcte) : nullptr;
    const engine::Ref<GameplayManager> battle = GameplayManager::Instance();
    // The trail id is cleared before the early return below, so an opponent without equipment or
    // trail does not keep the last one's.
    if (battle) battle->SetEnemyTrailId("");
    const std::string trail = FillGct({enemyVovozuvIcon, enemyCodexIcon, enemyTrailIcon}, gctEnemy.get(), emptyGCT);
    if (!gctEnemy) return;
    if (!gctEnemy->GetCodexID().empty()) {
        const engine::Ref<UIManager> ui = UIManager::Instance();
        if (const engine::Ref<UiGameplay> hud = ui ? ui->GetGameplayUI() : engine::Ref<UiGameplay>())
            hud->SetCodexIcon(false, gctEnemy->GetCodexID());
    }
    if (!trail.empty() && battle) battle->SetEnemyTrailId(trail);
}

// ---- the opponent

void UIShadowBattle::SetData(const N_ShadowBattleUserData& userData) {
    // The answer is stored, and enemyInfo set or reset, before anything is drawn, because SetEnemy
    // and SetGCTEnemy both read it.
    avatarEnemyId = 1;
    nextRatingWillGet = userData.RatingWillGet();
    nextRatingWillDetuct = userData.RatingWillDeduct();
    shadowBattleData = userData;
    // The record always carries the information; one without a top is an answer without any.
    if (userData.Information().TorqaEquippedID().empty()) enemyInfo.reset();
    else enemyInfo = userData.Information();
    cost = 0;
    // This step runs until SetEnemy has set the flag, and again after BackFromError or LogOut has
    // cleared it.
    if (!isHaveOpponent) {
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->isPlayerInfo = true;
        const engine::Ref<UIManager> ui = UIManager::Instance();
        if (const engine::Ref<UiPlayerInfo> info = ui ? ui->GetUIPlayerInfo() : engine::Ref<UiPlayerInfo>()) info->UseDimmer(false);
    }
    // With 2 free refreshes and a price of 50 the cost stays 0; with none left it becomes 50.
    // RefreshOpponent compares this value with the player's Bit.
    if (userData.FreeCount() <= 0 && userData.RefreshPrice() > 0) cost = userData.RefreshPrice();
    if (!enemyInfo) {
        // Nothing to fight: no card, no enemy of a coming fight.
        enemyIds.clear();
        enemyTorqaId.clear();
    }
    // A visible lobby plays the search and shows the opponent near its end; a hidden one takes the
    // result at once.
    if (IsShown()) StartSearch();
    else SetEnemy();
    SetGCTEnemy();
}

// Puts the screen into its waiting look, with the battle button inactive and the stakes hidden,
// until SetEnemy ends it. The random pause must be drawn before the routine starts, because the
// routine reads it from second.
void UIShadowBattle::StartSearch() {
    SetShown(labelWait, true);
    SetShown(searchFrame, true);
    SetShown(enemyFrame, false);
    SetShown(refreshButton, false);
    SetShown(battleButtonFrame, true);
    SetShown(battleButtonActive, false);
    SetShown(battleButtonInactive, true);
    SetShown(searchingRobot, true);
    SetShown(vsLabel, false);
    if (labelRatingGet) labelRatingGet->GetGameObject().SetActive(false);
    if (labelRatingDetuct) labelRatingDetuct->GetGameObject().SetActive(false);
    engine::Engine* engine = engine::Engine::Current();
    second = engine ? engine->GetRandom().Range(1, 5) : 1;
    // A new answer replaces the search still running.
    StopSearch();
    StartOnManager(SetEnemyTransition(), SEARCH_GROUP);
}

void UIShadowBattle::StopSearch() {
    StopOnManager(SEARCH_GROUP);
    StopOnManager(NAMES_GROUP);
}

// With second at 3, the effects start after 3.1 s, the opponent replaces the search at 3.4 s, and
// the effects go off at 4.4 s. Each wait is followed by a test of self before a member is used
// again.
engine::Routine UIShadowBattle::SetEnemyTransition() {
    const engine::Ref<UIShadowBattle> self(this);
    battlescreens::SetBackActions(engine::Action<>(*this, &UIShadowBattle::BackToPvpMode), true);
    StopOnManager(NAMES_GROUP);
    StartOnManager(SetSearchNameAndTorqa(1), NAMES_GROUP);
    co_await engine::WaitForSeconds(0.1);
    if (!self) co_return;
    co_await engine::WaitForSeconds(static_cast<double>(second));
    if (!self) co_return;
    SetShown(fxBack, true);
    SetShown(fxFront, true);
    co_await engine::WaitForSeconds(0.3);
    if (!self) co_return;
    SetEnemy();
    co_await engine::WaitForSeconds(1.0);
    if (!self) co_return;
    SetShown(fxBack, false);
    SetShown(fxFront, false);
    SetGCTEnemy();
}

// The counter is 1-based, so the index is one less. With three names it runs 1, 2, 3, 1. The
// length of randomString alone sets the wrap; a shorter randomStringTorqa leaves its label
// unchanged for the extra turns, and an empty randomString ends the routine.
engine::Routine UIShadowBattle::SetSearchNameAndTorqa(int i) {
    const engine::Ref<UIShadowBattle> self(this);
    // One cycle runs while the search frame is shown; it ends when the frame hides.
    while (true) {
        co_await engine::WaitForSeconds(0.02);
        if (!self || !searchFrame || !searchFrame->ActiveInHierarchy() || randomString.empty()) co_return;
        const size_t index = static_cast<size_t>(i - 1);
        if (index < randomString.size()) SetText(searchName, randomString[index]);
        if (index < randomStringTorqa.size()) SetText(serachTorqaName, randomStringTorqa[index]);
        i = static_cast<size_t>(i) >= randomString.size() ? 1 : i + 1;
    }
}

// Ends the waiting look and shows the result, called from the search routine or straight from
// SetData. It first turns the battle button on, then takes it back when enemyInfo is empty or
// SetEnemyHaveEnemyInfo finds an unknown top, so those checks have to stay after the general
// switches.
void UIShadowBattle::SetEnemy() {
    if (labelRatingGet) labelRatingGet->GetGameObject().SetActive(true);
    if (labelRatingDetuct) labelRatingDetuct->GetGameObject().SetActive(true);
    SetShown(labelWait, false);
    SetShown(searchFrame, false);
    StopOnManager(NAMES_GROUP);
    isHaveOpponent = true;
    SetShown(battleButtonFrame, true);
    SetShown(battleButtonActive, true);
    SetShown(battleButtonInactive, false);
    SetShown(refreshButton, true);
    SetShown(searchingRobot, false);
    SetShown(vsLabel, true);
    SetText(refreshPrice, std::to_string(cost));
    ShowStakes();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->ActivateLoadingProcess(false, false);
    // The opponent's card, and a fight, only with its information.
    SetShown(enemyFrame, enemyInfo.has_value());
    if (enemyInfo) {
        SetEnemyHaveEnemyInfo();
    } else {
        SetShown(battleButtonActive, false);
        SetShown(battleButtonInactive, true);
    }
    if (IsShown()) {
        SetRatingForQuickPlat();
        ShowStakes();
    }
    if (ui) ui->RemoveDimmerForPopup();
}

// enemyIds and enemyTorqaId are filled together with the card and cleared together when the top is
// unknown, so the previous opponent's top does not stay behind.
void UIShadowBattle::SetEnemyHaveEnemyInfo() {
    if (!enemyInfo) return;
    SetText(enemyName, enemyInfo->Nickname());
    if (const std::shared_ptr<P_Torqa> top = TorqaById(enemyInfo->TorqaEquippedID())) {
        SetText(enemyTorqaName, top->Name());
        enemyTorqaId = top->id;
        SetSprite(enemyTorqa, top->id);
        SetSprite(enemyBackrgroundTorqa, "bg_" + top->HeaderId());
        enemyIds = {top->id};
        SetSprite(enemyAvater, UIManager::GetAvatarIconName(avatarEnemyId) + "_bg");
        ShowTier(enemyInfo->Rating(), enemyTierLabel, enemyTierIcon, enemyRankValue);
        SetShown(updateButton, false);
    } else {
        // A top this version does not know cannot be fought.
        SetText(enemyTorqaName, battlescreens::Label("lbl_update_version"));
        SetSprite(enemyTorqa, PLACEHOLDER_TOP);
        enemyIds.clear();
        enemyTorqaId.clear();
        SetShown(battleButtonActive, false);
        SetShown(battleButtonInactive, false);
        SetShown(refreshButton, true);
        SetShown(updateButton, true);
    }
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    const bool hasTop = user && user->TorqaEquipped();
    // A player without an equipped top gets the button to the top list and the placeholder
    // picture.
    SetShown(goToTorqaListButton, !hasTop);
    if (!hasTop) SetSprite(playerTorqa, PLACEHOLDER_TOP);
}

// ---- buttons

void UIShadowBattle::RefreshOpponent() {
    SetShown(fxBack, false);
    SetShown(fxFront, false);
    PlayScreenSound(SFX::button);
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    // A cost of 50 with 30 Bit opens the purchase question instead of sending the request; a cost
    // of 0 passes with no Bit at all. The price is only compared here, not deducted.
    if (user && user->Bit() >= cost) {
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->ShadowBattleRefreshEnemy();
        return;
    }
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    engine::Action<> buyBit;
    if (const engine::Ref<UiHeader> header = ui->GetHeaderUI()) buyBit = engine::Action<>(*header, &UiHeader::BuyBit);
    ui->ShowMessagePopUp(battlescreens::Label("lbl_not_enough_bit"), battlescreens::Label("lbl_get_more_bit"),
                         battlescreens::Label("lbl_yes"), battlescreens::Label("lbl_no"), buyBit, true, true, 0, false, "",
                         false, false);
}

// If the shop is already the active menu, it only switches to the battle shop. Otherwise the shop
// is refreshed first with the loading display on, and OnShopRefreshedToToken carries on from the
// answer.
void UIShadowBattle::GoToBattleShop() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    const engine::Ref<UiShopMenu> shop = ui->GetShop();
    if (shop && ui->GetMenuActive() == shop->GameObjectRef()) {
        shop->ShowBattleShop();
        return;
    }
    ui->ActivateLoadingProcess(true, false);
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->RefreshShop(engine::Action<bool>(*this, &UIShadowBattle::OnShopRefreshedToToken));
}

// The loading display is taken down after a failed refresh too, or the one GoToBattleShop put up
// would stay. The shop opens only on success, with its section chosen before it is shown.
void UIShadowBattle::OnShopRefreshedToToken(bool ok) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    if (ok) {
        if (const engine::Ref<UiShopMenu> shop = ui->GetShop()) shop->stateShowed = UiShopMenu::ShopState::BattleShop;
        ui->ShowShopMenu();
    }
    battlescreens::ShowBanner(false);
    ui->ActivateLoadingProcess(false, false);
}

void UIShadowBattle::ShowLeaderboard() {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->ShadowBattleGetTopTen();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(true, false);
}

namespace {

// Shared path of the three equipment buttons: the next view is set, then the lobby hides.
// GoToTorqapedia sets its view without that explicit hide.
void GoToGct(UIShadowBattle& lobby, UIManager::ViewState view) {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(view, true);
    lobby.Hide();
}

} // namespace

void UIShadowBattle::GoToVovozuv() { GoToGct(*this, UIManager::ViewState::SelectVovozuv); }
void UIShadowBattle::GoToCodex() { GoToGct(*this, UIManager::ViewState::SelectCodex); }
void UIShadowBattle::GoToTrail() { GoToGct(*this, UIManager::ViewState::SelectTrail); }

void UIShadowBattle::GoToTorqapedia() {
    PlayScreenSound(SFX::menu_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::ManageTorqa, true);
}

void UIShadowBattle::UpdateGame() { CrossPromotion::OpenAddress(server::Util::GetURLUpdate()); }

// Also the back action that Show and SetEnemyTransition install. It removes the equipped top that
// Show put on the header.
void UIShadowBattle::BackToPvpMode() {
    Hide();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->HideEquipTorqaOnHeader();
    PlayScreenSound(SFX::back_button);
    if (ui) ui->SetState(UIManager::ViewState::PVP, true);
}

// The arena and the quick-play flag are set before GoToBattle is called. Without an engine to draw
// a random number the arena is 0.
void UIShadowBattle::PlayShadowFight(bool isQuickplay) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : engine::Ref<Torqa3DView>()) {
        engine::Engine* engine = engine::Engine::Current();
        view->ChangeArena(static_cast<Torqa3DView::ARENA>(engine ? engine->GetRandom().Range(0, 3) : 0));
    }
    PlayScreenSound(SFX::play_button);
    if (const engine::Ref<GameplayManager> battle = GameplayManager::Instance()) battle->isQuickPlay = isQuickplay;
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->GoToBattle("", 0);
    battlescreens::ShowBanner(false);
}

// Clearing the flag makes the next SetData treat its answer as a first opponent again.
void UIShadowBattle::BackFromError() {
    BackToPvpMode();
    isHaveOpponent = false;
}

// Clearing the data is not enough: the search routines run on the UI manager, and a pending one
// would still reach SetEnemy and set isHaveOpponent back to true.
void UIShadowBattle::LogOut() {
    isHaveOpponent = false;
    shadowBattleData.reset();
    StopSearch();
    enemyIds.clear();
    enemyTorqaId.clear();
    avatarEnemyId = 0;
    gctEnemy.reset();
}
