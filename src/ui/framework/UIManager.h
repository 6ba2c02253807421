#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/N_Item.h"
#include "data/UserData.h"
#include "engine/core/Action.h"
#include "engine/core/AssetName.h"
#include "engine/core/Color.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameEnums.h"
#include "foundation/SceneSingleton.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiHome.h"
#include "ui/framework/UiTitleScreen.h"

namespace engine {
class Canvas;
class Image;
class Light;
class RectTransform;
class RenderTexture;
class Template;
} // namespace engine

struct N_Chat;
struct N_PossibleRewardedAdses;
struct N_RewardedAds;
struct P_Item;
struct P_News;
struct PlayerInfoData;
class MainCamera;
class ServerSelect;
class Torqa3DView;
class TutorialManager;
class UIAdsPopUp;
class UIBackground;
class UIRenamePopup;
class UIRewardedAds;
class UISelectCodex;
class UISelectGCT;
class UISelectLoginMode;
class UISelectTrail;
class UISelectVovozuv;
class UIShadowBattle;
class UINavigationPopUp;
class UITorqaShop;
class UiAchievement;
class UiBroadcast;
class UiConvert;
class UiDailyMenu;
class UiGameplay;
class UiHelp;
class UiItemInfo;
class UiLeaderBoard;
class UiLoading;
class UiLoadingProcess;
class UiLogin;
class UiMailbox;
class UiManageTorqaInfo;
class UiManageTorqaList;
class UiMessagePopup;
class UiNewsPopup;
class UiNotEnoughtEnergyPopUp;
class UiPause;
class UiPlayerInfo;
class UiPublicBroadcast;
class UiPveStageSelection;
class UiQuit;
class UiRateUsPopup;
class UiRedeemPopup;
class UiRewardPopup;
class UiSelectMode;
class UiSelectPveMode;
class UiSelectPvpMode;
class UiSettingsPopup;
class UiShopMenu;
class UiSocialChatPopUp;
class UiSocialMenu;
class UiUpdatePopup;
class UiWinLosePopUp;
class UiWorkshopMenu;

/// The main game's screen manager: it creates every screen once (a first page before the tables
/// load, then the full load), keeps one reference per screen, switches the full-screen views
/// (one menu active at a time), opens popups over them with the dimmer, runs the device back key
/// and the loading overlays, and forwards game control's answers to the screens. A screen that is
/// not loaded is skipped wherever it is named. Its routines run on its own object, which is never
/// deactivated.
class UIManager : public SceneSingleton<UIManager> {
public:
    enum class ViewState : std::int32_t {
        Home = 0, SelectMode = 1, ManageTorqa = 2, DailyMenu = 3, Shop = 4, Workshop = 5, Matching = 6, Gameplay = 7,
        LeaderBoard = 8, Social = 9, Convert = 10, Init = 11, Achievement = 12, PVP = 13, PVE = 14, GauntletMode = 15,
        BattleMode = 16, ShadowBattleMode = 17, SelectGCT = 18, SelectVovozuv = 19, SelectCodex = 20, SelectTrail = 21,
        SelectServer = 22,
    };
    enum class Popup : std::int32_t {
        DailyRewardPopupList = 0, NewsPopup = 1, SettingsPopup = 2, QuitPopup = 3, Pause = 4, ClosePopUp = 5, Win = 6,
        Lose = 7, NotEnoughtPopup = 8, Login = 9, Nickname = 10, SocialChat = 11, RateUs = 12, PlayerInfo = 13,
        RenamePopup = 14, PublicBroadcast = 15, TorqaShop = 16, RedeemPopup = 17, ItemInfo = 18, NavigationPopup = 19,
        RewardedAdsPopup = 20,
    };
    enum class Language : std::int32_t {
        English = 0, Indonesia = 1, Japan = 2, Korea = 3, Cantonese = 4, Thailand = 5, SimplifiedCantonese = 6,
        Tagalog = 7, Vietnam = 8, PortugueseBrazillian = 9, Hindi = 10,
    };

    /// The screen-template folder.
    static constexpr const char* SCREEN_FOLDER = "Vexmar/Prefabs/UI/";
    static constexpr const char* SERVER_SELECT_TEMPLATE = "Vexmar/Prefabs/UI/SelectServer";
    static constexpr const char* SAVED_LANGUAGE_KEY = "savedLanguageInt";
    /// Frames after a popup opened before the buttons that open popups act again.
    static constexpr int POPUP_GUARD_FRAMES = 50;
    /// Seconds the device back key stays locked after a press.
    static constexpr double BACK_LOCK_SECONDS = 0.5;
    /// The progress bar's growth per step of the full load.
    static constexpr float LOAD_BAR_STEP = 0.08f;
    /// The setting that lists the hosts whose pages the news may open.
    static constexpr const char* NEWS_HOSTS_SETTING = "services.newsHosts";

    // Navigation.
    ViewState currentState = ViewState::Init;
    engine::OptRef<engine::GameObject> menuActive;
    engine::OptRef<engine::GameObject> menuBefore;
    /// What the device back key does; none: nothing.
    engine::Action<> backButtonDevice;
    bool canClickBackButtonDevice = true;
    bool isAbleToBack = true;
    bool isInited = false;
    std::string itemSelectedId;
    int intTabWorkShopMenu = 0;
    /// The parent of every screen object.
    engine::OptRef<engine::Canvas> canvas;

    // Popups and overlays.
    bool canShowPopup = false;
    float timerCanShowPopup = 0;
    engine::OptRef<engine::RectTransform> dimmer;
    engine::OptRef<UiLoading> loading;
    engine::OptRef<UiLoadingProcess> loadingProcess;
    engine::OptRef<UiTitleScreen> titleScreen;
    engine::OptRef<UIBackground> particleBackground;
    engine::OptRef<engine::Image> particleBackgroundImage;
    Language language = Language::English;
    std::string hexColorKilo = "#00FFFF1E";
    std::string hexColorMega = "#5d10ac";
    std::string hexColorGiga = "#ffc600";
    engine::Color onlineColor = engine::Color::FromBytes(0, 200, 83);
    engine::Color offlineColor = engine::Color::FromBytes(140, 140, 140);
    engine::Color goodSignal = engine::Color::FromBytes(0, 255, 0);
    engine::Color middleSignal = engine::Color::FromBytes(255, 198, 0);
    engine::Color badSignal = engine::Color::FromBytes(255, 0, 0);

    // Menus.
    engine::OptRef<UiHome> home;
    engine::OptRef<UiSelectMode> selectMode;
    engine::OptRef<UiSelectPveMode> selectPveMode;
    engine::OptRef<UiSelectPvpMode> selectPvpMode;
    engine::OptRef<UiPveStageSelection> pveStageSelection;
    engine::OptRef<UIShadowBattle> shadowBattle;
    engine::OptRef<UiManageTorqaInfo> manageTorqaInfo;
    engine::OptRef<UiManageTorqaList> manageTorqaList;
    engine::OptRef<UiWorkshopMenu> workshopMenu;
    engine::OptRef<UiDailyMenu> dailyMenu;
    engine::OptRef<UiShopMenu> shopMenu;
    engine::OptRef<UiSocialMenu> socialMenu;
    engine::OptRef<UiLeaderBoard> leaderBoard;
    engine::OptRef<UiAchievement> achievement;
    engine::OptRef<UISelectGCT> selectGCT;
    engine::OptRef<UISelectVovozuv> selectVovozuv;
    engine::OptRef<UISelectCodex> selectCodex;
    engine::OptRef<UISelectTrail> selectTrail;
    engine::OptRef<UiConvert> convert;
    engine::OptRef<UiGameplay> gameplay;
    engine::OptRef<UiMailbox> mailbox;
    // Bars and popups.
    engine::OptRef<UiHeader> header;
    engine::OptRef<UiPlayerInfo> playerInfo;
    engine::OptRef<UiRewardPopup> rewardPopup;
    engine::OptRef<UiNewsPopup> newsPopup;
    engine::OptRef<UiSettingsPopup> settingsPopup;
    engine::OptRef<UiPause> pausePopup;
    engine::OptRef<UiWinLosePopUp> winLosePopUp;
    engine::OptRef<UiNotEnoughtEnergyPopUp> notEnoughtPopup;
    engine::OptRef<UiSocialChatPopUp> socialChat;
    engine::OptRef<UiLogin> loginPopup;
    engine::OptRef<UiRateUsPopup> rateUsPopup;
    engine::OptRef<UiHelp> helpPopUp;
    engine::OptRef<UiMessagePopup> messagePopup;
    engine::OptRef<UiUpdatePopup> updatePopup;
    engine::OptRef<UiBroadcast> uiBroadcast;
    engine::OptRef<UiQuit> quit;
    engine::OptRef<UIRenamePopup> renamePopup;
    engine::OptRef<UiPublicBroadcast> publicBroadcastPopup;
    engine::OptRef<UIAdsPopUp> adsPopUp;
    engine::OptRef<UITorqaShop> torqaShop;
    engine::OptRef<UiRedeemPopup> redeemPopup;
    engine::OptRef<UINavigationPopUp> navigationPopUp;
    engine::OptRef<UiItemInfo> itemInfo;
    engine::OptRef<UIRewardedAds> uiRewardedAds;
    engine::OptRef<ServerSelect> selectServer;
    engine::OptRef<UISelectLoginMode> selectLoginMode;
    // Overlays and helpers.
    engine::OptRef<Torqa3DView> torqa3DView;
    engine::OptRef<TutorialManager> tutorial;
    /// The scene's light; set in the manager's template.
    engine::OptRef<engine::Light> directionalLight;
    /// Render targets of the 3D view's top and arena cameras, made in `Awake` from the sizes the
    /// template gives (render textures cannot be written in a template).
    std::vector<glm::vec2> torqaRenderTextureSizes;
    std::vector<glm::vec2> arenaRenderTextureSizes;
    std::vector<std::shared_ptr<engine::RenderTexture>> torqaRenderTexture;
    std::vector<std::shared_ptr<engine::RenderTexture>> arenaRenderTexture;

    // Other state.
    bool isTorqaShopAcvailable = false;
    bool popupNewsShown = false;
    bool isIPhoneX = false;
    std::vector<TorqaState> gsForTutorial;
    std::vector<TorqaState> gsTorqaShop;
    /// Raised with every private message the chat popup sends.
    engine::Event<const N_Chat&> onSendPrivateChat;
    // Title-screen status texts, read by `InitUIManager`.
    std::string connecting;
    std::string authenticating;
    std::string retryng;

    void Awake() override;
    /// The device back key, then the popup double-tap guard.
    void Update() override;
    /// Pausing the app closes the popups of the closing pass (not the result) and the dimmer.
    void OnApplicationPause(bool paused) override;

    // ---- views and navigation
    /// Starts `_SetState`; its first step runs inside the call.
    void SetState(ViewState viewState, bool isDefault);
    /// Deferred steps of a view change: time runs, the view's handler, the dimmer removed; one
    /// physics step later the device back key is free again. A newer view change makes the
    /// deferred handlers of older ones stop (the `Init` view still marks the first entry done).
    engine::Routine _SetState(ViewState viewState, bool isDefault);
    ViewState GetCurrentState() const { return currentState; }
    /// The one-active-menu rule: the previous menu (never the battle HUD) is hidden and becomes
    /// the back target.
    void ChangeMenu(engine::Ref<engine::GameObject> targetMenu);
    void SetMenuBefore(engine::Ref<engine::GameObject> go) { menuBefore = go; }
    engine::Ref<engine::GameObject> GetMenuActive() const { return menuActive; }
    engine::Ref<engine::GameObject> GetMEnuBerfore() const { return menuBefore; }
    /// The top bar's settings button on the home menu, its back button on every other one.
    void setSettingsButton();

    void SetBackButtonDevice(engine::Action<> doBack) { backButtonDevice = doBack; }
    engine::Action<> GetBackButtonAction() const { return backButtonDevice; }
    void SetBtnBackCallback(engine::Action<> callback);
    engine::Action<> GetHeaderBackButtonAction() const;
    /// The device back key (from the frame step).
    void Back();
    /// Locks the device back key for `BACK_LOCK_SECONDS` and one physics step.
    void EnableBackButtonDevice();
    engine::Routine _EnableBackButtonDevice();
    /// The home view's back action: the first back press over the news, reward or rate-us popup
    /// only binds its close; with none of them up the Torqa shop closes or the exit question opens.
    void CheckBackOnHome();
    void CheckHome();
    void ForceQuit();

    void BackToMenu();
    void BackFromLeaderboard();
    void BackFromConvertMenu();
    void BackToManageTorqaList();

    void ShowBattleMenu();
    void ShowSelectMode();
    void ShowSelectPVEMode();
    void ShowSelectPVPMode();
    void ShowPVEMode();
    void ShowPveStageSelectionMode(int pveMode, bool isDefault);
    void ShowManageTorqaList();
    void ShowWorkshopMenu(int tab);
    void ShowShopMenu();
    void ShowSocialMenu();
    void ShowAchievement();
    void ShowDailyMenu();
    void ShowSelectGCT();
    void ShowSelectVovozuv();
    void ShowSelectCodex();
    void ShowSelectTrail();
    void ShowMailbox();
    /// Logged in: the game controller's quiet reconnection. Otherwise the `SelectServer` view,
    /// loading "SelectServer" under the canvas first when the full load did not make it.
    void ShowServSelect();
    void ShowSelectLoginMode();
    void LoadToBattle();

    void ShowConvertMenu(std::string id);
    void ItemConvertUsed(bool used);
    void ShowConvertMenuVovozuv(std::string itemId, int level, bool isBuild);

    /// Deferred reset steps of a logout, run by the caller: one physics step later every screen
    /// of the canvas goes, each screen forgets the player, the title screen and home come back,
    /// the server address is cleared and the list fetched again; with `showLogin` the game
    /// controller's logout runs to its end.
    engine::Routine Logout(bool showLogin);

    // ---- popups, dimmer and overlays
    /// Resets the double-tap guard and starts `_ShowPopup`.
    void ShowPopup(Popup popup);
    /// Deferred steps of a popup: the closing pass (one physics step), then the popup. Requests
    /// take turns: each waits for the previous one to finish, so the last one asked for wins.
    engine::Routine _ShowPopup(Popup popup);
    /// With `keepMailbox` (the shared message popup's pass) an open mailbox stays: its refusals
    /// and failures are shown over it.
    engine::Routine CloseAllPopup(bool hideWinLosePopup, bool keepMailbox = false);
    void HidePopup(bool isHideWinLosePopup);
    void ShowSettingMenu();
    void ShowItemInfoPopUp(std::string itemId);
    void ShowNavigationPopUp(std::string itemId);
    void ShowRewardedAdsPopUp(std::string itemId);
    void ShowHelpPopUp();
    void ShowPlayerInfo(const PlayerInfoData& pd);

    void makeDimmerForPopup();
    /// The dimmer goes back after the top bar and hides, unless the player-info or the message
    /// popup is shown.
    void RemoveDimmerForPopup();
    void ResetDimmerPosition();
    void SetParentDimmer(engine::Ref<engine::GameObject> parent, bool isFirstSibling);
    bool IsDimmerActive() const;

    /// Fills and opens the shared message popup; texts are shown as given (label texts). With
    /// `plainText` (texts from the server) the title and message show tags as typed.
    void ShowMessagePopUp(std::string messageTitle, std::string message, std::string textYes, std::string textNo,
                          engine::Action<> functionYesButton, bool hasBtnClose, bool withDimmer, float timerLoading,
                          bool useLoading, std::string textLoading, bool showMessageAfterLoading,
                          bool isCantBackByDevice, bool plainText = false);
    void HideMessagePopUp(bool isTutotial);
    engine::Ref<UiMessagePopup> GetMessagePopUp() const { return messagePopup; }

    void ShowLoading();
    void HideLoading();
    /// Shows the busy overlay only once the title screen has gone; it can always be hidden.
    void ActivateLoadingProcess(bool isActive, bool instant);
    bool IsLoadingProccesActive() const;

    /// Stores the language at once and reports it to analytics.
    void SetLanguage(Language value);
    /// Reads the stored language; an index outside 0..10 leaves it.
    void GetLanguageSettings();

    /// Shows (under `parent`, or the canvas, when a menu is active; always first among its
    /// siblings) or hides the particle background, and tints it by rank either way.
    void SetParticleBackground(bool IsActive, TorqaRank rank, engine::Ref<engine::Transform> parent);
    /// Latency in milliseconds: good up to 100, bad above 500, middle between.
    engine::Color GetSignalColor(int latency) const;
    engine::Color OnlineColor() const { return onlineColor; }
    engine::Color OfflineColor() const { return offlineColor; }

    // ---- screen references and services
    /// The component of type T on a newly made screen object, or null.
    template <class T>
    static engine::Ref<T> Load(engine::Ref<engine::GameObject> object) {
        return object ? object->GetComponent<T>() : engine::Ref<T>();
    }
    engine::Ref<UiHome> GetHomeUI() const { return home; }
    engine::Ref<UiSelectMode> GetSelectMode() const { return selectMode; }
    engine::Ref<UiSelectPveMode> GetSelectPveMode() const { return selectPveMode; }
    engine::Ref<UiSelectPvpMode> GetPVPSelectMode() const { return selectPvpMode; }
    engine::Ref<UiPveStageSelection> GetPveStageSelection() const { return pveStageSelection; }
    engine::Ref<UIShadowBattle> GetShadowBattleUI() const { return shadowBattle; }
    engine::Ref<UiManageTorqaInfo> GetManageTorqaInfo() const { return manageTorqaInfo; }
    engine::Ref<UiManageTorqaList> GetManageTorqaList() const { return manageTorqaList; }
    engine::Ref<UiWorkshopMenu> GetWorkshop() const { return workshopMenu; }
    engine::Ref<UiDailyMenu> GetDailyMenu() const { return dailyMenu; }
    engine::Ref<UiShopMenu> GetShop() const { return shopMenu; }
    engine::Ref<UiSocialMenu> GetSocialMenu() const { return socialMenu; }
    engine::Ref<UiLeaderBoard> GetLeaderboard() const { return leaderBoard; }
    engine::Ref<UiAchievement> GetAchievementUI() const { return achievement; }
    engine::Ref<UISelectVovozuv> GetSelectVovozuv() const { return selectVovozuv; }
    engine::Ref<UISelectCodex> GetSelectCodex() const { return selectCodex; }
    engine::Ref<UISelectTrail> GetSelectTrail() const { return selectTrail; }
    engine::Ref<UiConvert> GetConvert() const { return convert; }
    engine::Ref<UiGameplay> GetGameplayUI() const { return gameplay; }
    engine::Ref<UiMailbox> GetMailbox() const { return mailbox; }
    engine::Ref<UiTitleScreen> GetTitleScreenUI() const { return titleScreen; }
    engine::Ref<UiHeader> GetHeaderUI() const { return header; }
    engine::Ref<UiPlayerInfo> GetUIPlayerInfo() const { return playerInfo; }
    engine::Ref<UiRewardPopup> GetRewardPopUp() const { return rewardPopup; }
    engine::Ref<UiNewsPopup> GetPopUpNews() const { return newsPopup; }
    engine::Ref<UiSettingsPopup> GetSettings() const { return settingsPopup; }
    engine::Ref<UiPause> GetUIPause() const { return pausePopup; }
    engine::Ref<UiWinLosePopUp> GetWinLosePopUp() const { return winLosePopUp; }
    engine::Ref<UiSocialChatPopUp> GetSocialChatPopUp() const { return socialChat; }
    engine::Ref<UiLogin> GetLoginPopup() const { return loginPopup; }
    engine::Ref<UiRateUsPopup> GetRateUs() const { return rateUsPopup; }
    engine::Ref<UiBroadcast> GetBroadcast() const { return uiBroadcast; }
    engine::Ref<UIRenamePopup> GetRenamePopUp() const { return renamePopup; }
    engine::Ref<UiPublicBroadcast> GetPublicBroadcast() const { return publicBroadcastPopup; }
    engine::Ref<UIAdsPopUp> GetAdsPopUp() const { return adsPopUp; }
    engine::Ref<UITorqaShop> GetTorqaShop() const { return torqaShop; }
    engine::Ref<UiRedeemPopup> GetRedeemPopup() const { return redeemPopup; }
    engine::Ref<UINavigationPopUp> GetNavigationPopUp() const { return navigationPopUp; }
    engine::Ref<UiLoading> GetLoading() const { return loading; }
    engine::Ref<Torqa3DView> GetTorqa3dView() const { return torqa3DView; }
    engine::Ref<MainCamera> GetMainCamera() const;
    StageType GetPVEStageSelectionType() const;
    bool TorqaShopAvailable() const { return isTorqaShopAcvailable; }
    void SetTorqaShopAvailable(bool available) { isTorqaShopAcvailable = available; }
    void SetPopupNewsShown(bool status) { popupNewsShown = status; }

    /// The top bar, then home, refreshed from the player data.
    void UpdateUserData();
    /// Credits an item the server granted. An id the tables lack is logged and not credited.
    void RefreshInventoryNItem(const N_Item& itm, int quantity);
    void RefreshInventoryPITem(const std::shared_ptr<const P_Item>& itm, int quantity);
    void UpdateTorqaEquippedOnUI();
    void UpdatePotionEquippedOnUI();
    void SubstracItemEvolve();
    void SetAvatarIcon(engine::SpriteName sprite);
    /// "a" and the number; 0 or below gives "a1".
    static std::string GetAvatarIconName(int i);
    void ShowEquipTorqaOnHeader();
    void HideEquipTorqaOnHeader();

    void ShowManageTorqaInfo(const TorqaState& gs, const std::vector<TorqaState>& list);
    void ShowManageTorqaInfoTorqaShop(std::string torqaId, bool isOwned);
    void ShowManageTorqaInfoTutorial(std::string torqaId);
    engine::Routine DisplayTorqaPreview(std::string torqaId, int menu, int vfx, engine::Ref<UiConvert> convertUI);
    engine::Routine DisplayVovozuvPreview(engine::Ref<UiConvert> convertUI, bool isBuild);

    void ShowRewardPopUp(std::vector<N_Item> nItems, std::vector<std::shared_ptr<P_Item>> pItems,
                         std::vector<int> quantityPItems, bool isBackRemoveDimmer);
    void SetRewardWinPopUp(std::vector<N_Item> itm);
    void SetBuff(int value, std::string buffIconName, float duration, int target);
    void SetDailyRewardList();
    void SetDailyMissionList();
    void SetAchievementList();
    void SetActiveOpenedDescriptionBox(engine::Ref<engine::GameObject> box);
    void CloseAllStageRewardDesc();
    void SetDataSingleRewardedAds(const N_RewardedAds& rewards);
    void SetDataRewardedAds(const N_PossibleRewardedAdses& possibleRewards);
    void ShowUpdatePopup(std::string currentVersion, std::string latestVersion);
    void DisplayBroadcastMessage(const N_Chat* nChat);
    /// Shows the news in the daily menu's news tab and its page in the web view; a body that is
    /// not an https address on a host of `NEWS_HOSTS_SETTING` opens no page.
    void OpenNews(const P_News& news);
    engine::Ref<engine::GameObject> ContainerNewsOpened() const { return {}; }
    /// The page the news opening would load for `content`: "" unless it is an https address on
    /// one of the comma-separated `hosts`; "?" and `timeMillis` follow an accepted address.
    static std::string NewsPageAddress(const std::string& content, const std::string& hosts, std::int64_t timeMillis);

    // ---- loading at start-up
    /// Deferred steps: the title screen (then shown), the message popup and the update popup.
    engine::Routine InitFirstPage();
    /// Reads the title screen's status texts and starts the full load (`Init`).
    void InitUIManager();
    /// Deferred steps of the full load: seventeen groups of screens, one physics step apart,
    /// while the title screen's bar fills; it ends with the closing arrangement, `ShowEula` and
    /// the release of the templates no one holds.
    engine::Routine Init();
    /// Deferred steps of one resource load: a template made under the canvas (`isUI`) or at the
    /// scene's top level; `onLoaded` then gets the object, or null when there is no template.
    engine::Routine LoadAssetObject(std::string path, engine::Action<engine::Ref<engine::GameObject>> onLoaded,
                                    bool isUI);
    engine::Routine LoadTutorial();
    void AddFillAmountTitleScreen(float val);
    void setConnectingTitleScreen();
    void setRetryingTitleScreen();
    void setAuthenticatingTitleScreen();
    /// The start-up popups above every other screen, the bar full, the connecting text on top.
    void SetLastSibling();
    void HideTitleScreen();
    /// Moves the object to the first place among its siblings.
    static void SetFirstSibling(engine::Ref<engine::Transform> transform);
    void OnSendPrivateChatHandler(const N_Chat& chat);
    /// Has no effect; kept for the callers that announce a change of the graphics level.
    void SetQualityRenderTexture() {}
    /// Deferred steps that bind the 3D view's render cameras to the first render targets and let
    /// home and the tutorial show them again.
    engine::Routine StartSetQualityRenderTexture();

    // The loaders of the full load, one per screen, in load order.
    engine::Routine LoadAssetDimmer();
    engine::Routine LoadAssetTorqa3dView();
    engine::Routine LoadAssetParticleBackground();
    engine::Routine LoadAssetPlayerInfo();
    engine::Routine LoadAssetRewardPopUp();
    engine::Routine LoadAssetHome();
    engine::Routine LoadAssetSelectMode();
    engine::Routine LoadAssetPVEMode();
    engine::Routine LoadAssetPVPMode();
    engine::Routine LoadAssetPVEStageSelection();
    engine::Routine LoadAssetShadowBattle();
    engine::Routine LoadAssetManageTorqaList();
    engine::Routine LoadAssetManageTorqaInfo();
    engine::Routine LoadAssetWorkshopMenu();
    engine::Routine LoadAssetDailyMenu();
    engine::Routine LoadAssetShopMenu();
    engine::Routine LoadAssetSocialMenu();
    engine::Routine LoadAssetLeaderBoard();
    engine::Routine LoadAssetAchievement();
    engine::Routine LoadAssetSelectGCT();
    engine::Routine LoadAssetSelectVovozuv();
    engine::Routine LoadAssetSelectCodex();
    engine::Routine LoadAssetSelectTrail();
    engine::Routine LoadAssetHeader();
    engine::Routine LoadAssetMailbox();
    engine::Routine LoadAssetGameplayUi();
    engine::Routine LoadAssetNewsPopup();
    engine::Routine LoadAssetSettingsPopup();
    engine::Routine LoadAssetPausePopup();
    engine::Routine LoadAssetWinLosePopUp();
    engine::Routine LoadAssetNotEnoughtEnergyPopUp();
    engine::Routine LoadAssetSocialChatPopUp();
    engine::Routine LoadAssetConvert();
    engine::Routine LoadAssetQuitPopUp();
    engine::Routine LoadAssetRateUsPopUp();
    engine::Routine LoadAssetHelpPopUp();
    engine::Routine LoadAssetLoadingProcess();
    engine::Routine LoadAssetBroadcast();
    engine::Routine LoadAssetLoading();
    engine::Routine LoadAssetLoginPopUp();
    engine::Routine LoadAssetSelectServer();
    engine::Routine LoadAssetSelectLoginMode();
    engine::Routine LoadAssetRenamePopup();
    engine::Routine LoadAssetPublicBroadcast();
    engine::Routine LoadAssetAdsPopUp();
    engine::Routine LoadAssetTorqaShopPopUp();
    engine::Routine LoadAssetRedeemPopup();
    engine::Routine LoadAssetNavigationPopup();
    engine::Routine LoadAssetItemInfoPopup();
    engine::Routine LoadAssetRewardedAdsPopup();

private:
    // The immediate view handlers.
    void SetStateSelectMode();
    void SetStateDailyMenu();
    void SetStateShop();
    void SetStateWorkshop();
    void SetStateGameplay();
    void SetStateLeaderboard();
    void SetStateSocial();
    void SetStateConvert();
    void SetStateAchievement();
    void SetStatePVP();
    void SetStatePVE();
    /// The gauntlet and the normal-stage views: the stage selection on that kind.
    void SetStateStages(StageType type, bool isDefault);
    void SetStateShadowBattle();
    void SetStateSelectGCT();
    void SetStateSelectVovozuv();
    void SetStateSelectCodex();
    void SetStateSelectTrail();
    // The deferred ones; each stops when a newer view change came (`IsStale`).
    engine::Routine SetStateHome(std::uint64_t view);
    engine::Routine SetStateManageTorqa(std::uint64_t view);
    engine::Routine SetStateInit(std::uint64_t view);
    engine::Routine SetStateSelectServer(std::uint64_t view);
    bool IsStale(std::uint64_t view) const { return view != viewChanges; }
    void OnBackKey() { backPressed = true; }
    void HomeStep(int step);
    void InitStep(int step);
    void LogoutReset();
    void RunViewHandler(ViewState viewState, bool isDefault);
    /// How an immediate handler sets a menu up (defined with the handlers).
    struct MenuView;
    /// The common road of the immediate handlers: tint off, arena camera, the screen shown and
    /// made the active menu, the top bar's buttons, the help topic, the shop tab, the 3D view,
    /// the broadcast bar and the particle background.
    template <class T, class Show>
    void EnterMenu(const engine::OptRef<T>& screen, Show show, const MenuView& view);
    /// The common start of the immediate handlers: the loading tint off and the arena camera.
    void BeginMenuView(bool arenaCameraOn);
    /// The common end: the broadcast bar at 0 and the particle background at Kilo.
    void EndMenuView();
    void SetHelpTopic(int topic);
    void ResetShopTab();
    void SetBroadcastY(int posY);
    void ShowHeader();
    void HideHeader();
    bool IsShown(const engine::Component* screen) const;
    void ShowHomeRoutineTail();

    engine::Routine BattleEnd(Popup popup);
    void OpenPopup(Popup popup);
    /// Shows a loaded popup and makes `back` its device back action.
    template <class T>
    void ShowWithBack(const engine::OptRef<T>& screen, void (T::*back)());
    /// Shows a loaded popup with the dimmer as its first child.
    template <class T>
    void ShowOverDimmer(const engine::OptRef<T>& screen);
    void HomeCameraAfterBattle();
    engine::Routine WriteMessageAgain(engine::Ref<UiMessagePopup> popup, std::string yes, std::string title,
                                      std::string message);
    friend class UiMessagePopup;

    template <class T, engine::OptRef<T> UIManager::*Field>
    engine::Routine LoadScreen(std::string name, bool isUI);
    /// The screen-template load behind every loader: one physics step, then `LoadAssetObject`,
    /// whose object is kept under `load` for `TakeLoaded`.
    engine::Routine LoadScreenObject(std::string name, bool isUI, std::uint64_t load);
    engine::Ref<engine::GameObject> TakeLoaded(std::uint64_t load);
    /// The canvas, made under the manager when its template gave none.
    engine::Ref<engine::Transform> ScreenParent();
    /// A screen template made at once under the canvas (`isUI`) or at the scene's top level;
    /// null, with an error, when there is no such template.
    engine::Ref<engine::GameObject> MakeScreen(const std::string& path, bool isUI);
    engine::Ref<engine::Transform> CanvasTransform();

    std::uint64_t viewChanges = 0;
    std::uint64_t popupRequests = 0;
    std::uint64_t popupRequestsDone = 0;
    bool backPressed = false;
    std::uint64_t screenLoads = 0;
    std::map<std::uint64_t, engine::Ref<engine::GameObject>> loadedScreens;
};
ENGINE_ENUM(UIManager::Language, English, Indonesia, Japan, Korea, Cantonese, Thailand, SimplifiedCantonese, Tagalog,
            Vietnam, PortugueseBrazillian, Hindi)
ENGINE_FIELDS(UIManager, canvas, directionalLight, torqaRenderTextureSizes, arenaRenderTextureSizes, hexColorKilo,
              hexColorMega, hexColorGiga, onlineColor, offlineColor, goodSignal, middleSignal, badSignal)
ENGINE_METHODS(UIManager, BackToMenu, BackFromLeaderboard, BackFromConvertMenu, BackToManageTorqaList, ShowBattleMenu,
               ShowSelectMode, ShowSelectPVEMode, ShowSelectPVPMode, ShowPVEMode, ShowManageTorqaList, ShowShopMenu,
               ShowSocialMenu, ShowAchievement, ShowDailyMenu, ShowSelectGCT, ShowSelectVovozuv, ShowSelectCodex,
               ShowSelectTrail, ShowMailbox, ShowServSelect, ShowSelectLoginMode, LoadToBattle, ShowSettingMenu,
               ShowHelpPopUp, ForceQuit, CheckBackOnHome)
