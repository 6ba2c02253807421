/*
 * Drives a header bar that shows the player's name, currencies, energy, avatar, rank, clock,
 * battery and signal. SetData pulls the values from UserDataManager, while the clock and the
 * signal are pushed in by callers. The energy chooser is a small state machine: ShowChooseEnergy
 * lists the owned packs, UnpackEnergy requests the use of the selected one, and UnpackSucces
 * credits the answer. These steps share energyId, itemList and isEnergyPopUpOpened, so they must
 * run in that order. Delayed work runs as routines on UIManager, and nearly every reference is
 * tested before use so that a missing part is skipped.
 */
#include "ui/framework/UiHeader.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LogEscape.h"
#include "engine/core/Objects.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceInfo.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Enums.h"
#include "foundation/GUtil.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "services/AudioManager.h"
#include "services/ResourceManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UiNotification.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/torqa/ItemList.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

constexpr double TEXT_DELAY = 0.1;
constexpr double LATENCY_DELAY = 0.1;
constexpr double REWARD_FX_SECONDS = 1.0;
// The signal colour shown with no signal is that of this latency (the middle one).
constexpr int NO_SIGNAL_LATENCY = 500;
constexpr std::int64_t MS_PER_HOUR = 3'600'000;

void PlaySound(SFX sfx) {
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

// Matches the whole id exactly; ShowChooseEnergy uses it to pick packs out of the player's items.
bool IsEnergyPack(const std::string& id) {
    for (const char* pack : UiHeader::ENERGY_PACKS) {
        if (id == pack) return true;
    }
    return false;
}

// A whole number of milliseconds, optionally signed, and nothing else.
std::optional<std::int64_t> ParseMillis(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const char* begin = text.data();
    // from_chars accepts a leading minus but not a plus, so a plus is stepped over by hand.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    // Trailing text as in "12a" leaves ptr short of end, a number too big for 64 bits sets error,
    // and an empty text or a lone "+" leaves nothing to read. Each gives no value.
    if (error != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

// "hh:mm am": the 12-hour clock with two-digit hour and minutes.
std::string ClockText(const GUtil::DateTime& time) {
    // Hours 0 and 12 both read as 12, so 00:05 becomes "12:05 am" and 15:07 becomes "03:07 pm".
    const int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d %s", hour, time.minute, time.hour < 12 ? "am" : "pm");
    return text;
}

engine::Routine WriteTextLater(engine::Ref<UiHeader> header) {
    co_await engine::WaitForSeconds(TEXT_DELAY);
    // The header is tested after the wait, not before it, because it may be gone by the time the
    // routine resumes.
    if (header) header->SetText();
}

engine::Routine WriteLatencyLater(engine::Ref<engine::Text> label, int latency) {
    co_await engine::WaitForSeconds(LATENCY_DELAY);
    if (label) label->SetText(std::to_string(latency));
}

// Uses fx at once without a test, so the caller must pass a valid one, as ShowRewardFx does. After
// the wait it is tested, since the object may have been destroyed meanwhile.
engine::Routine PlayRewardFx(engine::Ref<engine::GameObject> fx) {
    fx->SetActive(true);
    PlaySound(SFX::upgrade_torqa);
    co_await engine::WaitForSeconds(REWARD_FX_SECONDS);
    if (fx) fx->SetActive(false);
}

engine::Routine DeactivateLater(engine::Ref<engine::GameObject> target, double seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (target) target->SetActive(false);
}

} // namespace

void UiHeader::Awake() {
    if (plusEnergyButton) plusEnergyButton->SetActive(true);
    if (lblAmountEnergy) lblAmountEnergy->GetGameObject().SetActive(true);
    if (infiniteIcon) infiniteIcon->SetActive(false);
}

// Refreshes only what SetText writes; energy, avatar and rank wait for SetData.
void UiHeader::OnEnable() { SetText(); }

void UiHeader::Show() {
    // An already active header is left alone, so the battery and the notification are refreshed
    // only when it goes from inactive to active.
    if (GetGameObject().ActiveSelf()) return;
    GetGameObject().SetActive(true);
    ReadBattery();
    if (uiNotification) uiNotification->ShowNotification();
}

void UiHeader::ReadBattery() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !batteryImage) return;
    const float level = engine->GetDeviceInfo().BatteryLevel();
    // An unknown level keeps the last fill and colour instead of drawing a false one.
    if (level == engine::DeviceInfo::BATTERY_UNKNOWN) return;
    batteryImage->fillAmount = level;
    batteryImage->color = GetBatteryColor(level);
}

void UiHeader::Hide() {
    SetScreenShown(*this, false);
    if (uiNotification) uiNotification->DisableFrame();
}

bool UiHeader::IsShown() const { return IsScreenShown(*this); }

void UiHeader::SetData() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // The texts follow after TEXT_DELAY on a UIManager routine, while the avatar, rank and energy
    // below are set right away. Without a UIManager there is nothing to run the routine, so the
    // texts are written immediately.
    if (ui) ui->StartRoutine(WriteTextLater(engine::Ref<UiHeader>(*this)));
    else SetText();
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!user) return;
    // An avatar id of 0 leaves the current picture in place.
    if (user->AvatarId() != 0) {
        const engine::Ref<GameManager> game = GameManager::Instance();
        const bool tutorial = game && game->isTutorial && ui && ui->tutorial;
        // During the tutorial its own avatar id replaces the user's. The sprite name is "a" plus
        // the id, so id 7 looks up "a7"; if no sprite is found the old picture stays.
        const int avatar = tutorial ? ui->tutorial->avatarId : user->AvatarId();
        const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
        if (const std::optional<std::string> sprite =
                resources ? resources->GetAvatar("a" + std::to_string(avatar)) : std::nullopt)
            SetAvatar(*sprite);
    }
    DataViewManager::GetRatingPVPTier(user->GetRating(), {}, iconRank);
    SetEnergy();
}

void UiHeader::SetText() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!user) return;
    const std::string nickname = user->Nickname();
    // An empty nickname does not wipe the name already on the label.
    if (lblPlayerName && !nickname.empty()) lblPlayerName->SetText(nickname);
    if (lblAmountBit) lblAmountBit->SetText(std::to_string(user->Bit()));
    if (lblAmountCrystal) lblAmountCrystal->SetText(std::to_string(user->Crystal()));
    if (!iconTorqaEquipped) return;
    const std::shared_ptr<P_Torqa> equipped = user->TorqaEquipped();
    // With nothing equipped, or an equipped entry without an id, the stand-by id is looked up
    // instead.
    const std::string id = equipped && !equipped->id.empty() ? equipped->id : std::string(UiHeader::STAND_BY_TORQA);
    const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
    if (const std::optional<std::string> sprite = resources ? resources->GetSprite(id) : std::nullopt)
        iconTorqaEquipped->sprite = *sprite;
}

void UiHeader::SetEnergy() {
    if (!lblAmountEnergy) return;
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    const int energy = user ? user->Energy() : 0;
    const std::string amount = std::to_string(energy);
    // Only the amount is wrapped in the green tag, and only when it is strictly above ENERGY_MAX.
    // The "/100" is fixed text and does not follow that constant.
    lblAmountEnergy->SetText((energy > ENERGY_MAX ? "<color=#00FF56FF>" + amount + "</color>" : amount) + "/100");
}

void UiHeader::Rename(std::string newName) {
    if (lblPlayerName) lblPlayerName->SetText(std::move(newName));
}

void UiHeader::SetAvatar(engine::SpriteName sprite) {
    if (iconAvatar) iconAvatar->sprite = std::move(sprite);
}

engine::OptRef<engine::RectTransform> UiHeader::GetPLayerNameRectTransform() const {
    if (!lblPlayerName) return {};
    return lblPlayerName->GetGameObject().GetComponent<engine::RectTransform>();
}

void UiHeader::SetServerName(std::string name) {
    serverName = std::move(name);
    // An empty name is stored but not shown, so the label keeps its previous text.
    if (!serverName.empty() && labelServerName) labelServerName->SetText(serverName);
}

// Shows the given millisecond timestamp, moved by addHour hours, on the clock label. Text that is
// not a number, or a date outside years 1 to 9999, is logged in escaped form and the label stays
// as it was.
void UiHeader::SetTimeServer(std::string millis, int addHour) {
    const std::optional<std::int64_t> parsed = ParseMillis(millis);
    // Hours beyond what the calendar can show are refused with the text (a clock of year 9999
    // and more is no time of day anyone needs).
    constexpr std::int64_t LIMIT = std::numeric_limits<std::int64_t>::max() / 4;
    // An addHour of 7 gives 25,200,000 ms. Even the largest 32-bit hour count stays below 8e15,
    // while LIMIT is about 2.3e18, so once the check below has passed, the sum cannot overflow.
    const std::int64_t shift = std::int64_t(addHour) * MS_PER_HOUR;
    if (!parsed || *parsed > LIMIT || *parsed < -LIMIT) {
        engine::LogWarning("header: server time \"" + engine::EscapeForLog(millis) + "\" is not a time; clock kept");
        return;
    }
    const GUtil::DateTime local = GUtil::JavaTimestampToDate(*parsed + shift);
    if (local.year < 1 || local.year > 9999) {
        engine::LogWarning("header: server time \"" + engine::EscapeForLog(millis) + "\" is out of range; clock kept");
        return;
    }
    if (labelTimeServer) labelTimeServer->SetText(ClockText(local));
}

// A latency of 0 means no signal. The value is stored and the signal icon updated even while the
// header is hidden; the latency label and the effect change only when it is shown.
void UiHeader::SetSignal(int latency) {
    latencyPing = latency;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (noSignal) noSignal->SetActive(latency == 0);
    if (signal && ui) signal->color = ui->GetSignalColor(latency == 0 ? NO_SIGNAL_LATENCY : latency);
    if (!IsShown() || !ui) return;
    // Takes the raw latency, so at 0 the label and effect get the colour for 0, while the icon
    // above gets the one for NO_SIGNAL_LATENCY.
    const engine::Color color = ui->GetSignalColor(latency);
    if (lblLatency) {
        // The number appears after LATENCY_DELAY, but its colour changes at once.
        ui->StartRoutine(WriteLatencyLater(lblLatency, latency));
        lblLatency->color = color;
    }
    if (signalFx) signalFx->startColor = color;
}

// Both limits belong to the lower band: 0.25 is still red, 0.3 and 0.5 are amber, and anything
// above is blue. The parse results are dereferenced unchecked, so the literals must stay valid
// colours.
engine::Color UiHeader::GetBatteryColor(float level) {
    if (level <= 0.25f) return *engine::Color::Parse("#ff0000ff");
    if (level <= 0.5f) return *engine::Color::Parse("#ffc600ff");
    return *engine::Color::Parse("#00a0ffff");
}

// Starts the effect only with both a target and a UIManager to run the routine; otherwise there is
// neither effect nor sound.
void UiHeader::ShowRewardFx(const engine::OptRef<engine::GameObject>& fx) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (fx && ui) ui->StartRoutine(PlayRewardFx(fx));
}

void UiHeader::ActivateGotEnergyFx() { ShowRewardFx(fxGotEnergy); }
void UiHeader::ActivateGotCrystalFx() { ShowRewardFx(fxGotCrystal); }
void UiHeader::ActivateGotBitFx() { ShowRewardFx(fxGotGotBit); }

void UiHeader::ShowEquippedTorqaFrame() {
    if (!equippedTorqaFrame || equippedTorqaFrame->GetGameObject().ActiveSelf()) return;
    equippedTorqaFrame->GetGameObject().SetActive(true);
    // Stops a slide still in progress so that two tweens do not pull the frame to different
    // places.
    engine::Tweens::Kill(*equippedTorqaFrame);
    engine::Tweens::MoveAnchored(equippedTorqaFrame, {FRAME_SHOWN_X, FRAME_Y}, FRAME_SLIDE)
        .From(glm::vec2(FRAME_HIDDEN_X, FRAME_Y));
}

void UiHeader::HideEquippedTorqaFrame() {
    if (!equippedTorqaFrame || !equippedTorqaFrame->GetGameObject().ActiveSelf()) return;
    engine::Tweens::Kill(*equippedTorqaFrame);
    engine::Tweens::MoveAnchored(equippedTorqaFrame, {FRAME_HIDDEN_X, FRAME_Y}, FRAME_SLIDE)
        .From(glm::vec2(FRAME_SHOWN_X, FRAME_Y));
    // The frame must stay active until the slide is over or it would vanish at once, so switching
    // it off waits for the same FRAME_SLIDE time.
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->StartRoutine(DeactivateLater(equippedTorqaFrame->GameObjectRef(), FRAME_SLIDE));
}

// Rebuilds the chooser from the user's current items, then opens either the chooser or the popup
// for having no packs. Old rows are destroyed and the list emptied first, so repeated calls do not
// pile up rows.
void UiHeader::ShowChooseEnergy() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (energyPopUp) energyPopUp->SetActive(false);
    if (DontHaveEnergyPackPopup) DontHaveEnergyPackPopup->SetActive(false);
    if (ui) ui->SetBackButtonDevice({});
    for (const engine::Ref<ItemList>& row : itemList) {
        if (row) engine::Destroy(row->GetGameObject());
    }
    itemList.clear();
    if (labelEnergyPackName) labelEnergyPackName->SetText("");
    if (labelEnergyPackDesc) labelEnergyPackDesc->SetText("");
    // The off button stands in until a row is selected; CheckEnergyPopUpButton swaps the two.
    if (buttonOff) buttonOff->SetActive(true);
    if (buttonOn) buttonOn->SetActive(false);
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (user && itemEnergy) {
        const engine::Ref<engine::Transform> container =
            containerEnergy ? engine::Ref<engine::Transform>(*containerEnergy) : engine::Ref<engine::Transform>();
        for (const std::shared_ptr<P_Item>& item : user->PackItem()) {
            if (!item || !IsEnergyPack(item->id)) continue;
            const engine::Ref<ItemList> row = engine::Instantiate(*itemEnergy, container);
            row->GetGameObject().SetActive(true);
            row->SetData(item, false);
            // The callback captures its own row, so a tap passes that row to the selection.
            row->SetBtnCallback(engine::Action<>(*this, [this, row] { CheckEnergyPopUpButton(row); }));
            row->SetAmount(item->quantity);
            itemList.push_back(row);
        }
    }
    if (itemList.empty()) {
        OpenDontHaveEnergyPopUp();
        return;
    }
    OpenEnergyPopUp();
    // Selecting the first row fills energyId, so UnpackEnergy has a pack to use without a tap from
    // the player.
    CheckEnergyPopUpButton(itemList.front());
}

void UiHeader::CheckEnergyPopUpButton(engine::Ref<ItemList> row) {
    if (!row) return;
    const std::string id = row->ID();
    for (const engine::Ref<ItemList>& cell : itemList) {
        if (!cell) continue;
        // Rows are compared by id, not by identity: rows with the same id are all marked, and the
        // last of them supplies the texts.
        const bool selected = cell->ID() == id;
        cell->SetAsSelected(selected);
        if (!selected) continue;
        energyId = id;
        if (labelEnergyPackName) labelEnergyPackName->SetText(engine::text::ToUpper(cell->Name()));
        if (labelEnergyPackDesc) labelEnergyPackDesc->SetText(cell->Description());
    }
    if (buttonOn) buttonOn->SetActive(true);
    if (buttonOff) buttonOff->SetActive(false);
}

// Puts a popup under the UIManager's canvas for showing, or back under the header for hiding. If
// there is no canvas, the header is the parent in both cases.
void UiHeader::MovePopUp(const engine::OptRef<engine::GameObject>& popup, bool toCanvas) {
    if (!popup) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    engine::Ref<engine::Transform> parent(GetTransform());
    if (toCanvas && ui && ui->canvas) parent = engine::Ref<engine::Transform>(ui->canvas->GetTransform());
    popup->GetTransform().SetParent(parent, false);
    popup->GetTransform().SetAsLastSibling();
}

void UiHeader::OpenEnergyPopUp() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    PlaySound(SFX::button);
    if (ui) ui->SetBackButtonDevice({});
    // UnpackSucces accepts an answer only while this flag is set.
    isEnergyPopUpOpened = true;
    if (ui) ui->makeDimmerForPopup();
    MovePopUp(energyPopUp, true);
    if (energyPopUp) energyPopUp->SetActive(true);
    if (energyRefill) energyRefill->SetActive(false);
    if (energyFull) energyFull->SetActive(false);
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiHeader::ClosePopUpEnergyPopUp));
}

// Leaves isEnergyPopUpOpened alone, since this popup offers no pack whose use could be answered.
void UiHeader::OpenDontHaveEnergyPopUp() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    PlaySound(SFX::button);
    if (ui) ui->SetBackButtonDevice({});
    if (ui) ui->makeDimmerForPopup();
    MovePopUp(DontHaveEnergyPackPopup, true);
    if (DontHaveEnergyPackPopup) DontHaveEnergyPackPopup->SetActive(true);
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiHeader::CloseDontHaveEnergyPopUp));
}

void UiHeader::OpenGotEnergyPopUp() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->SetBackButtonDevice({});
    isEnergyPopUpOpened = true;
    if (ui) ui->makeDimmerForPopup();
    MovePopUp(gotEnergyPopUp, true);
    if (gotEnergyPopUp) gotEnergyPopUp->SetActive(true);
    if (energyRefill) energyRefill->SetActive(true);
    if (energyFull) energyFull->SetActive(false);
    // energyGot is written by UnpackSucces, so this popup shows the right amount only when opened
    // after it.
    if (labelEnergyFilled) labelEnergyFilled->SetText(std::to_string(energyGot));
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiHeader::ClosePopUpGotEnergyPopUp));
}

// Undoes what the openers did: returns the popup to the header, hides it, removes the dimmer and
// gives the back button its OnBtnBackClicked action again. Without a UIManager the popup is still
// hidden.
void UiHeader::ClosePopUp(const engine::OptRef<engine::GameObject>& popup) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->SetBackButtonDevice({});
    MovePopUp(popup, false);
    if (popup) popup->SetActive(false);
    if (!ui) return;
    ui->RemoveDimmerForPopup();
    ui->SetBackButtonDevice(OnBtnBackClicked);
}

void UiHeader::ClosePopUpEnergyPopUp() {
    PlaySound(SFX::back_button);
    // From here on UnpackSucces ignores an answer that arrives late.
    isEnergyPopUpOpened = false;
    ClosePopUp(energyPopUp);
}

void UiHeader::CloseDontHaveEnergyPopUp() {
    PlaySound(SFX::back_button);
    ClosePopUp(DontHaveEnergyPackPopup);
}

void UiHeader::ClosePopUpGotEnergyPopUp() {
    isEnergyPopUpOpened = false;
    ClosePopUp(gotEnergyPopUp);
}

void UiHeader::ClickFindItem() {
    // Closing comes first so that its dimmer and back action are cleared before the navigation
    // popup is shown.
    CloseDontHaveEnergyPopUp();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowNavigationPopUp(FIND_ENERGY_PACK);
}

// Requests the use of the selected pack; no energy is added here, as that happens in UnpackSucces.
// Without a selection nothing is sent.
void UiHeader::UnpackEnergy() {
    if (energyId.empty()) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UiWorkshopMenu> workshop = ui ? ui->GetWorkshop() : engine::Ref<UiWorkshopMenu>())
        workshop->doUserActivity = UiWorkshopMenu::DoUserActivity::Unpack;
    SetEnergy();
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->DoUseItem(energyId, {}, 0);
    // Only the dimmer goes now. The popup stays until UnpackSucces hides it, which is why that
    // method does not go through ClosePopUp and remove a dimmer again.
    if (ui) ui->RemoveDimmerForPopup();
}

void UiHeader::UnpackSucces(int get) {
    // Only the answer to the chooser's own use credits energy; a later use answer goes elsewhere.
    if (!isEnergyPopUpOpened) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (energyPopUp) {
        MovePopUp(energyPopUp, false);
        energyPopUp->SetActive(false);
    }
    // Cleared before the credit below, so a second answer stops at the check at the top and is not
    // counted twice.
    isEnergyPopUpOpened = false;
    if (ui) ui->SetBackButtonDevice(OnBtnBackClicked);
    // The chooser credits and spends its own pack wherever the player is, the workshop included.
    const engine::Ref<UiWorkshopMenu> workshop = ui ? ui->GetWorkshop() : engine::Ref<UiWorkshopMenu>();
    energyGot = get;
    ActivateGotEnergyFx();
    // Energy is added before SetData runs, so that the label is rewritten from the new total.
    if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) user->AddEnergy(get);
    // Takes one pack off the stock, identified by the energyId still held from the selection.
    if (workshop) workshop->SubstractItemFromOutsideWorkshop(energyId, 1);
    SetData();
}

// If the shop is already the active menu it just switches to its bit section. Otherwise the shop
// is refreshed first, and OnShopRefreshedToBit opens it when the answer comes.
void UiHeader::BuyBit() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    const engine::Ref<UiShopMenu> shop = ui->GetShop();
    if (shop && ui->GetMenuActive() == shop->GameObjectRef()) {
        PlaySound(SFX::button);
        shop->ShowBit();
        return;
    }
    // The loading display stays up until OnShopRefreshedToBit takes it down; without a GameManager
    // no answer would come, so the else branch does it.
    ui->ActivateLoadingProcess(true, false);
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->RefreshShop(engine::Action<bool>(*this, &UiHeader::OnShopRefreshedToBit));
    else
        ui->ActivateLoadingProcess(false, false);
}

void UiHeader::OnShopRefreshedToBit(bool isSuccess) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    if (isSuccess) {
        // The section is set before the menu is shown, so that it is already in place when the
        // shop opens. A failed refresh only ends the loading display.
        if (const engine::Ref<UiShopMenu> shop = ui->GetShop()) shop->stateShowed = UiShopMenu::ShopState::Bit;
        ui->ShowShopMenu();
    }
    ui->ActivateLoadingProcess(false, false);
}

void UiHeader::ClickBackButton() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui || !ui->canClickBackButtonDevice) return;
    // A screen's own back action takes precedence; with none set, back leads to Home.
    if (OnBtnBackClicked) OnBtnBackClicked();
    else ui->SetState(UIManager::ViewState::Home, true);
    ui->EnableBackButtonDevice();
}

void UiHeader::ShowSettingMenu() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui || !ui->canShowPopup) return;
    // Lowering the flag makes a quick second tap return at the check above, here and in
    // ShowPlayerInfo.
    ui->canShowPopup = false;
    ui->timerCanShowPopup = 0;
    ui->ShowSettingMenu();
}

// Shows no window itself: it marks the game as waiting for player info and sends an INSPECT
// command with the user's own nickname. The flag is set before the command goes out.
void UiHeader::ShowPlayerInfo() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui || !ui->canShowPopup) return;
    ui->canShowPopup = false;
    ui->timerCanShowPopup = 0;
    if (const engine::Ref<UiPlayerInfo> info = ui->GetUIPlayerInfo()) info->UseDimmer(false);
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->isPlayerInfo = true;
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoSocial(Enums::SOCIAL_COMMAND::INSPECT, -1, -1, user ? user->Nickname() : std::string());
}

void UiHeader::OpenHelp() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    const engine::Ref<UiPlayerInfo> info = ui->GetUIPlayerInfo();
    // Help is not opened over a visible player info window.
    if (info && info->GetGameObject().ActiveInHierarchy()) return;
    ui->ShowHelpPopUp();
}

void UiHeader::GoToTorqaList() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowManageTorqaList();
}
