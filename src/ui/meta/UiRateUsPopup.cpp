/*
 * Counts battle exits and asks for a rating once enough have passed, until the player answers.
 * Each entry point loads the stored values first, so it doesn't matter whether `Awake` has run.
 * Both answers mark the question as settled in memory and in the preferences, then close the
 * popup. A routine started on showing restores the popup's place and back key after a view switch.
 */
#include "ui/meta/UiRateUsPopup.h"

#include "control/GameManager.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "foundation/Util.h"
#include "platform/CrossPromotion.h"
#include "ui/framework/AnalyticTypes.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/ShopScreenHelpers.h"

namespace {

bool InTutorial() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    return game && game->isTutorial;
}

// Null when no engine is current; reads then keep their defaults and writes are skipped.
engine::PlayerPrefs* Prefs() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetPrefs() : nullptr;
}

void StoreInt(const char* key, int value) {
    if (engine::PlayerPrefs* prefs = Prefs()) {
        prefs->SetInt(key, value);
        // Saved at once, so the value doesn't depend on a later save.
        prefs->Save();
    }
}

} // namespace

void UiRateUsPopup::Awake() { LoadStored(); }

void UiRateUsPopup::LoadStored() {
    if (storedLoaded) return;
    // Set before reading, so the preferences are read at most once and can't overwrite a count
    // raised since.
    storedLoaded = true;
    linkUrl = server::Util::GetURLUpdate();
    if (engine::PlayerPrefs* prefs = Prefs()) {
        rated = prefs->GetInt(RATED_STRING, 0);
        stageEnteredCount = prefs->GetInt(RATE_COUNT_STRING, 0);
    }
}

void UiRateUsPopup::OnEnable() {
    LoadStored();
    if (unansweredMark && (rated == 0 || rated == 1)) unansweredMark->SetActive(rated == 0);
}

void UiRateUsPopup::TriggerRateUs() {
    LoadStored();
    if (InTutorial() || rated != 0) return;
    ++stageEnteredCount;
    StoreInt(RATE_COUNT_STRING, stageEnteredCount);
    // The count is raised before the test: the seventh exit stops here (7 <= 7), and the eighth
    // opens the popup.
    if (stageEnteredCount <= EXITS_BEFORE_ASKING) return;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowPopup(UIManager::Popup::RateUs);
}

void UiRateUsPopup::Show() {
    LoadStored();
    if (InTutorial()) return;
    SetScreenShown(*this, true);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(engine::Action<>(*this, &UiRateUsPopup::Hide));
    StartRoutine(LaterOnBackSteps(engine::Ref<UiRateUsPopup>(*this)), "rateUsBack");
}

// A battle exit opens the popup while the switch to home is still under way: the switch takes
// the dimmer down, shows home's screens over the popup and at its last step hands the device back
// key to home. Once it is over, the popup is raised over a dimmer again and the key gives the
// later answer. The routine ends when the popup closes.
engine::Routine UiRateUsPopup::LaterOnBackSteps(engine::Ref<UiRateUsPopup> popup) {
    for (int i = 0; i < VIEW_SWITCH_STEPS; ++i) co_await engine::WaitForFixedUpdate();
    // The popup may have been destroyed or closed during the wait; going on would raise a dimmer
    // with nothing above it.
    if (!popup || !popup->IsShown()) co_return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) co_return;
    ui->makeDimmerForPopup();
    popup->GetTransform().SetAsLastSibling();
    ui->SetBackButtonDevice(engine::Action<>(*popup, &UiRateUsPopup::NotNowButton));
}

void UiRateUsPopup::Hide() {
    PlayScreenSound(SFX::button);
    SetScreenShown(*this, false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->RemoveDimmerForPopup();
    shopui::HandBackAfterPopup(*ui);
}

void UiRateUsPopup::Answer(const char* analyticsEvent) {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const std::shared_ptr<P_Torqa> torqa = users ? users->TorqaEquipped() : nullptr;
    // The event carries the equipped Torqa's id and is left out when there is none, but the answer
    // counts either way.
    if (torqa && !torqa->id.empty()) GameManager::SendAnalyticEvent(analyticsEvent, "TorqaId", torqa->id);
    // Changes memory only; the callers write the preference themselves.
    rated = 1;
}

void UiRateUsPopup::OkayButton() {
    Answer(AnalyticName(AnalyticType::rate_us_click));
    CrossPromotion::OpenAddress(linkUrl);
    StoreInt(RATED_STRING, 1);
    Hide();
}

void UiRateUsPopup::NotNowButton() {
    // Stored like the rate answer, so `TriggerRateUs` stops counting and asking after either
    // button.
    Answer(AnalyticName(AnalyticType::rate_us_later));
    StoreInt(RATED_STRING, 1);
    Hide();
}
