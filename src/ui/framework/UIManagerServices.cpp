// The screen manager's services: accessors that reach into screens, crediting received items,
// the refreshes game control asks for, the Torqa detail entries, the 3D previews and the
// forwarders to single screens.
#include <algorithm>
#include <cctype>

#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/N_Ads.h"
#include "data/N_Social.h"
#include "data/P_News.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Configuration.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/WebViewBtn.h"
#include "platform/WebViewPanel.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHelp.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiRewardPopup.h"
#include "ui/framework/UiUpdatePopup.h"
#include "ui/meta/UIRewardedAds.h"
#include "ui/meta/UiAchievement.h"
#include "ui/meta/UiBroadcast.h"
#include "ui/meta/UiDailyMenu.h"
#include "ui/meta/UiNews.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/UiManageTorqaInfo.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

// These three are recognised by item id, while energy and codex items are recognised by their
// type. The crediting methods below compare against both, so a new currency needs a branch in each
// of them.
constexpr const char* BIT = "IM001";
constexpr const char* CRYSTAL = "IM087";
constexpr const char* BATTLE_TOKEN = "IM174";
// The order matters: ShowManageTorqaInfoTutorial uses one index for this array and for the list it
// builds from it.
constexpr const char* TUTORIAL_TORQAS[] = {"GD007", "GD031", "GD037"};

// A missing type reads as 0, so callers can compare kinds without testing the pointer first.
int KindOf(const P_Item& item) { return item.type ? item.type->id : 0; }

// Accepts null: the entry then carries no Torqa and the rank None. The unlock state keeps its
// default, and a caller that knows better sets it afterwards.
TorqaState StateOf(const std::shared_ptr<P_Torqa>& torqa) {
    TorqaState state;
    state.torqa = torqa;
    state.current_rank = torqa && torqa->rank ? static_cast<TorqaRank>(torqa->rank->id) : TorqaRank::None;
    return state;
}

std::shared_ptr<P_Torqa> SharedTorqa(std::string_view id) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    return views ? views->GetTorqaByIDRef(id) : nullptr;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 0x7F may be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Both loops test for empty before looking at an end, so a text made only of blanks shrinks to an
// empty string. For example, " a.example\t" becomes "a.example".
std::string Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

} // namespace

engine::Ref<MainCamera> UIManager::GetMainCamera() const {
    return torqa3DView ? engine::Ref<MainCamera>(torqa3DView->mainCamera) : engine::Ref<MainCamera>();
}

StageType UIManager::GetPVEStageSelectionType() const {
    return pveStageSelection ? pveStageSelection->GetStageType() : StageType::ArcadeMode;
}

// ---- player data refresh

void UIManager::UpdateUserData() {
    if (header) header->SetData();
    if (home) home->SetData();
}

// Credits an item that came as an id. Codex items are left alone, energy and battle tokens return
// early, and an item that is no currency goes to the workshop's inventory. Only bits and crystals
// reach UpdateUserData at the end, which redraws both the top bar and home.
void UIManager::RefreshInventoryNItem(const N_Item& itm, int quantity) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const std::shared_ptr<const P_Item> item = views ? views->GetItemByID(itm.ItemID()) : nullptr;
    if (!item || item->id != itm.ItemID()) {
        // The lookup stands in "IM993" for an unknown id; crediting that would put an item the
        // player never got into the inventory.
        engine::LogWarning("received item " + itm.ItemID() + " is not in the item table: not credited");
        return;
    }
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!user || KindOf(*item) == static_cast<int>(ItemType::Codex)) return;
    if (item->id == BIT) {
        user->AddBit(quantity);
        if (header) header->ActivateGotBitFx();
    } else if (KindOf(*item) == static_cast<int>(ItemType::Energy)) {
        user->AddEnergy(quantity);
        if (header) {
            header->SetEnergy();
            header->ActivateGotEnergyFx();
            header->SetData();
        }
        return;
    } else if (item->id == BATTLE_TOKEN) {
        user->AddBattleToken(quantity);
        return;
    } else if (item->id != CRYSTAL) {
        if (workshopMenu) workshopMenu->AddItemToInventory(item, quantity);
        return;
    } else {
        user->AddCrystal(quantity);
        if (header) header->ActivateGotCrystalFx();
    }
    UpdateUserData();
}

// Takes an item that is already resolved, so there is no table lookup. It credits by the same
// rules as RefreshInventoryNItem but plays no top bar effects, and energy redraws only its own
// counter.
void UIManager::RefreshInventoryPITem(const std::shared_ptr<const P_Item>& itm, int quantity) {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!itm || !user || KindOf(*itm) == static_cast<int>(ItemType::Codex)) return;
    if (itm->id == BIT) {
        user->AddBit(quantity);
        UpdateUserData();
    } else if (KindOf(*itm) == static_cast<int>(ItemType::Energy)) {
        user->AddEnergy(quantity);
        if (header) header->SetEnergy();
    } else if (itm->id == BATTLE_TOKEN) {
        user->AddBattleToken(quantity);
    } else if (itm->id != CRYSTAL) {
        if (workshopMenu) workshopMenu->AddItemToInventory(itm, quantity);
    } else {
        user->AddCrystal(quantity);
        UpdateUserData();
    }
}

void UIManager::UpdateTorqaEquippedOnUI() {
    if (header) header->SetData();
    RemoveDimmerForPopup();
    if (loadingProcess) loadingProcess->Hide();
}

void UIManager::UpdatePotionEquippedOnUI() {
    if (workshopMenu) workshopMenu->SetEquipItems();
    RemoveDimmerForPopup();
}

void UIManager::SubstracItemEvolve() {
    if (!workshopMenu) return;
    const engine::Ref<GameManager> game = GameManager::Instance();
    // The quantity and the tab are set before ItemSold runs. Without a game manager the quantity
    // is 0.
    workshopMenu->SetQuantitySell(game ? game->GetEvoRequiment() : 0);
    workshopMenu->SetInventoryTab(UiWorkshopMenu::TabInventory::All);
    workshopMenu->ItemSold();
}

void UIManager::SetAvatarIcon(engine::SpriteName sprite) {
    if (header) header->SetAvatar(std::move(sprite));
}

// Icon numbers start at 1: 7 gives "a7", while 0 and negative numbers give "a1".
std::string UIManager::GetAvatarIconName(int i) { return "a" + std::to_string(i > 0 ? i : 1); }

void UIManager::ShowEquipTorqaOnHeader() {
    if (header) header->ShowEquippedTorqaFrame();
}

void UIManager::HideEquipTorqaOnHeader() {
    if (header) header->HideEquippedTorqaFrame();
}

// ---- the Torqa detail entries

void UIManager::ShowManageTorqaInfo(const TorqaState& gs, const std::vector<TorqaState>& list) {
    if (manageTorqaInfo) {
        manageTorqaInfo->Show(gs, list, false, false);
        ChangeMenu(manageTorqaInfo->GameObjectRef());
    }
    // Comes after ChangeMenu because the choice between the settings and the back button depends
    // on which menu is active.
    setSettingsButton();
    if (torqa3DView) torqa3DView->SetConvertPreview();
    SetHelpTopic(static_cast<int>(UiHelp::HelpState::preview));
    SetParticleBackground(false, TorqaRank::Kilo, {});
}

// Shows a single Torqa, so the list handed to the detail screen holds just this entry. An id that
// is not found still opens the screen, with an entry of rank None.
void UIManager::ShowManageTorqaInfoTorqaShop(std::string torqaId, bool isOwned) {
    TorqaState entry = StateOf(SharedTorqa(torqaId));
    if (isOwned) entry.state = UnlockTorqaState::Unlocked;
    // Built after the unlock state is set, since the list holds a copy of the entry and would
    // otherwise miss the change.
    gsTorqaShop = {entry};
    if (manageTorqaInfo) {
        ChangeMenu(manageTorqaInfo->GameObjectRef());
        manageTorqaInfo->Show(entry, gsTorqaShop, false, true);
    }
    setSettingsButton();
    if (torqa3DView) torqa3DView->SetConvertPreview();
    SetHelpTopic(static_cast<int>(UiHelp::HelpState::preview));
    SetParticleBackground(false, TorqaRank::Kilo, {});
}

void UIManager::ShowManageTorqaInfoTutorial(std::string torqaId) {
    // The list is built on the first call and kept, so later tutorial steps show the same entries.
    if (gsForTutorial.empty()) {
        for (const char* id : TUTORIAL_TORQAS) gsForTutorial.push_back(StateOf(SharedTorqa(id)));
    }
    // An id outside the tutorial's three shows no entry, but the header, help topic and background
    // below still change. ChangeMenu is not called here, so the active menu stays what it was.
    for (std::size_t i = 0; i < std::size(TUTORIAL_TORQAS); ++i) {
        if (torqaId != TUTORIAL_TORQAS[i] || !manageTorqaInfo) continue;
        manageTorqaInfo->Show(gsForTutorial[i], gsForTutorial, true, false);
    }
    setSettingsButton();
    if (torqa3DView) torqa3DView->SetConvertPreview();
    HideHeader();
    SetHelpTopic(static_cast<int>(UiHelp::HelpState::preview));
    SetParticleBackground(false, TorqaRank::Kilo, {});
}

// The id is taken by value so that it lives in the coroutine itself and doesn't depend on the
// caller's string while the display is awaited.
engine::Routine UIManager::DisplayTorqaPreview(std::string torqaId, int menu, int vfx, engine::Ref<UiConvert> convertUI) {
    if (torqa3DView) co_await torqa3DView->DisplayTorqa(std::move(torqaId), menu, vfx, convertUI);
}

engine::Routine UIManager::DisplayVovozuvPreview(engine::Ref<UiConvert> convertUI, bool isBuild) {
    if (torqa3DView) co_await torqa3DView->DisplayVovozuv(convertUI, isBuild);
}

// ---- forwarders

void UIManager::ShowRewardPopUp(std::vector<N_Item> nItems, std::vector<std::shared_ptr<P_Item>> pItems,
                                std::vector<int> quantityPItems, bool isBackRemoveDimmer) {
    if (rewardPopup)
        rewardPopup->ShowRewardPopup(std::move(nItems), std::move(pItems), std::move(quantityPItems), isBackRemoveDimmer);
}

void UIManager::SetRewardWinPopUp(std::vector<N_Item> itm) {
    if (winLosePopUp) winLosePopUp->setReward(std::move(itm));
}

void UIManager::SetBuff(int value, std::string buffIconName, float duration, int target) {
    // A buff with a duration of zero or less is dropped here and never reaches the battle screen.
    if (gameplay && duration > 0) gameplay->SetBuff(value, std::move(buffIconName), duration, target);
}

void UIManager::SetDailyRewardList() {
    if (dailyMenu) dailyMenu->SetRewardsList();
}

void UIManager::SetDailyMissionList() {
    if (dailyMenu) dailyMenu->LoadDailyMission();
}

void UIManager::SetAchievementList() {
    if (achievement) achievement->LoadAchievement();
}

void UIManager::SetActiveOpenedDescriptionBox(engine::Ref<engine::GameObject> box) {
    if (box && achievement && achievement->IsShown()) achievement->SetActiveDescriptionRewardBox(box);
}

void UIManager::CloseAllStageRewardDesc() {
    if (achievement && achievement->IsShown()) achievement->CloseAllRewardDesc();
}

void UIManager::SetDataSingleRewardedAds(const N_RewardedAds& rewards) {
    if (home) home->SetSingleRewardedAds(rewards);
}

void UIManager::SetDataRewardedAds(const N_PossibleRewardedAdses& possibleRewards) {
    if (uiRewardedAds) uiRewardedAds->SetData(possibleRewards);
}

void UIManager::ShowUpdatePopup(std::string currentVersion, std::string latestVersion) {
    if (!updatePopup) return;
    updatePopup->Show();
    updatePopup->SetVersionText(std::move(currentVersion), std::move(latestVersion));
}

void UIManager::DisplayBroadcastMessage(const N_Chat* nChat) {
    if (!nChat || !uiBroadcast) return;
    // The box is switched on before it gets the message, and left alone if it is already on.
    if (!uiBroadcast->GetGameObject().ActiveSelf()) uiBroadcast->GetGameObject().SetActive(true);
    uiBroadcast->DisplayMessage(*nChat);
}

void UIManager::OpenNews(const P_News& news) {
    const engine::Ref<UiNews> tab = dailyMenu ? dailyMenu->GetUiNews() : engine::Ref<UiNews>();
    if (!tab) return;
    // The tab gets its news before the address is checked, so a refused address only keeps the web
    // page from opening.
    tab->SetDataOpenNews(news);
    engine::Engine* engine = engine::Engine::Current();
    // Without an engine the host list is empty, and NewsPageAddress then refuses every address.
    const std::string hosts = engine ? engine->GetConfiguration().GetString(NEWS_HOSTS_SETTING) : std::string();
    const std::string address = NewsPageAddress(news.Content(), hosts, engine::Time::UtcNowMillis());
    if (address.empty()) {
        engine::LogWarning("news " + news.ID() + ": its page is not an https address on a news host; no page opens");
        return;
    }
    if (!tab->loadWebView) return;
    tab->loadWebView->ShowPanel();
    // Read after ShowPanel, and it may still be empty; the address is set only on a panel that
    // exists.
    const engine::Ref<WebViewPanel> panel = tab->loadWebView->m_panel_instance;
    if (!panel) return;
    panel->m_url = address;
    tab->webViewPanel = panel;
}

std::string UIManager::NewsPageAddress(const std::string& content, const std::string& hosts, std::int64_t timeMillis) {
    constexpr std::string_view SCHEME = "https://";
    if (content.size() <= SCHEME.size() || Lower(content.substr(0, SCHEME.size())) != SCHEME) return "";
    // Refuses spaces, control characters and backslashes. Browsers read a backslash in an https
    // address as a slash, so the host found below could differ from the one they open. The
    // unsigned type keeps bytes above 0x7F from counting as control characters.
    for (const unsigned char c : content)
        if (c <= ' ' || c == 0x7F || c == '\\') return "";
    // The host part ends at the first slash, question mark or hash, or at the end of the text if
    // there is none.
    const std::size_t end = content.find_first_of("/?#", SCHEME.size());
    const std::string authority = content.substr(SCHEME.size(), end == std::string::npos ? std::string::npos : end - SCHEME.size());
    // No user part: "https://news.example@elsewhere" names the host after the '@'.
    if (authority.find('@') != std::string::npos) return "";
    // The port is cut off before the comparison: "news.example:8443" is looked up as
    // "news.example".
    const std::string host = Lower(authority.substr(0, authority.find(':')));
    // An empty host has to go here, because an empty list entry, as in "a,,b" or an unset list,
    // would otherwise match it.
    if (host.empty()) return "";
    bool listed = false;
    // Walks the comma-separated list. For "a,b" it reads "a" from 0 to 1, then "b" from 2 to 3,
    // and stops when start is 4. The min turns a missing comma into the end of the list.
    for (std::size_t start = 0; start <= hosts.size() && !listed;) {
        const std::size_t comma = std::min(hosts.find(',', start), hosts.size());
        // The whole entry must match: "news.example" in the list does not admit
        // "sub.news.example".
        listed = Lower(Trim(std::string_view(hosts).substr(start, comma - start))) == host;
        start = comma + 1;
    }
    if (!listed) return "";
    // The time belongs in the query, so it goes in front of the fragment; behind the hash it would
    // be part of the fragment, which is not sent to the server.
    const std::size_t fragment = content.find('#');
    std::string address = content.substr(0, fragment);
    address += (address.find('?') == std::string::npos ? "?" : "&") + std::to_string(timeMillis);
    if (fragment != std::string::npos) address += content.substr(fragment);
    return address;
}
