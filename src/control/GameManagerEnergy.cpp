// The energy: the local countdown to the next point in the top bar, the sync that confirms each
// point, the record applied from each sync and the energy-full notification.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/OutsideServices.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"

namespace {

constexpr const char* TIMER_FULL = "03:00";
constexpr const char* TIMER_ZERO = "00:00";

engine::LocalNotifications* Notifications() {
    engine::Engine* engine = engine::Engine::Current();
    auto* services = engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
    return services ? &services->Notifications() : nullptr;
}

engine::Ref<UiHeader> Header() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    return ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>();
}

engine::Ref<engine::Text> TimerLabel() {
    const engine::Ref<UiHeader> header = Header();
    if (!header) return {};
    return engine::Ref<engine::Text>(header->GetTimerLabel());
}

} // namespace

void GameManager::SendUserSync() {
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoUserActivity(Enums::USER_ACTIVITY_COMMAND::SYNC, -1, -1, -1, "", -1, "");
}

void GameManager::HideBusyOverlay() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(false, false);
}

int GameManager::LocalNotifInt() const {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetPrefs().GetInt(LOCAL_NOTIF_KEY, LOCAL_NOTIF_DEFAULT) : LOCAL_NOTIF_DEFAULT;
}

void GameManager::SetLocalNotifInt(int id) {
    if (engine::Engine* engine = engine::Engine::Current()) engine->GetPrefs().SetInt(LOCAL_NOTIF_KEY, id);
}

void GameManager::ApplySyncedUser(std::shared_ptr<P_User> user) {
    if (!user) return;
    _energy = user->Energy();
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->UpdateUser(user);
    UpdateEnergy(user->Energy(), user->LastUsedEnergy());
    // The setter refreshes the top bar's energy text and timer bar and starts or stops the count.
    user->SetEnergy(_energy);
    if (const engine::Ref<UiHeader> header = Header()) header->SetEnergy();
}

void GameManager::UpdateEnergy(int energy, std::int64_t lastEpochTime) {
    engine::LocalNotifications* notifications = Notifications();
    if (notifications) {
        notifications->Cancel(LocalNotifInt());
        notifications->ClearShown();
    }
    if (energy >= ENERGY_MAX) return;
    const std::int64_t now = static_cast<std::int64_t>(CurrentTime() / 1000.0);
    const std::int64_t elapsed = now - lastEpochTime;
    // The countdown follows the time to the next point as the server counts it; a last-used time
    // in the future shortens it by that much.
    const std::int64_t toNext = elapsed >= 1 ? regenSeconds - elapsed : elapsed;
    energyTimeLeft = static_cast<float>(toNext + static_cast<std::int64_t>(ENERGY_MAX - energy) * regenSeconds);
    if (!notifications) return;
    // Full energy comes when the next point and the remaining ones after it are in: the time to
    // the next point is one period less the part of it already gone, whatever was elapsed.
    const std::int64_t sinceLast = std::max<std::int64_t>(elapsed, 0) % regenSeconds;
    const std::int64_t toFull = (regenSeconds - sinceLast) + static_cast<std::int64_t>(ENERGY_MAX - 1 - energy) * regenSeconds;
    engine::NotificationRequest request;
    request.id = LocalNotifInt();
    request.delayMillis = toFull * 1000;
    request.title = ControlLabel("lbl_system");
    request.text = ControlLabel("lbl_energy_full_notif");
    request.colourArgb = 0xff000000;
    request.sound = true;
    request.vibrate = true;
    request.lights = true;
    request.largeIcon = "ic_launcher";
    request.soundName = "default";
    request.channel = "default";
    SetLocalNotifInt(notifications->Schedule(request));
}

void GameManager::Update() {
    if (!energyTicking || energyTimeLeft <= 0) return;
    energyTimeLeft -= engine::Time::DeltaTime();
    const int seconds = static_cast<int>(energyTimeLeft);
    if (seconds == energyLastTicking) return;
    energyLastTicking = seconds;
    const int inPeriod = ((seconds % regenSeconds) + regenSeconds) % regenSeconds;
    const engine::Ref<engine::Text> label = TimerLabel();
    if (inPeriod > 0) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", inPeriod / 60, inPeriod % 60);
        if (label) label->SetText(text);
        return;
    }
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (users && users->Energy() < ENERGY_MAX) users->AddEnergy(1);
    if (label) label->SetText(TIMER_ZERO);
    // The server confirms the point; without a top bar the sync still goes out.
    if (!label || label->text == TIMER_ZERO) SyncEnergy();
}

void GameManager::RunTimerEnergy() {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (!users || !users->GetPuser()) return;
    const engine::Ref<UiHeader> header = Header();
    if (!header) return;
    const engine::Ref<engine::GameObject> bar(header->GetTimerBar());
    if (users->Energy() < ENERGY_MAX) {
        if (bar) bar->SetActive(true);
        if (const engine::Ref<engine::Text> label = TimerLabel()) label->SetText(TIMER_FULL);
    } else if (bar) {
        bar->SetActive(false);
    }
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) SendUserSync();
}
