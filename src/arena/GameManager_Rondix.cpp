/*
 * Starts the arena in a fixed order, measures the frame rate to pick a resolution, times the
 * power-ups, shows the selected top and gives access to the player's profile. Start leads through
 * Init to the StartUp routine, which loads tables, arena and screens and then turns on the frame
 * probe in Update. The profile accessors all go through Profile(), which loads it on first use.
 * Setters write the field, pass the value on to screens or audio where these show it, and save at
 * once; those built on StoreCounter also refresh the reward badges.
 */
#include "arena/GameManager_Rondix.h"

#include <cctype>
#include <cmath>

#include "arena/AudioManager_Rondix.h"
#include "arena/DatabaseManager_Rondix.h"
#include "arena/GUtil_Rondix.h"
#include "arena/MainCamera_Rondix.h"
#include "arena/Torqa_Rondix.h"
#include "arena/UIHomeMenu.h"
#include "arena/UIManager_Rondix.h"
#include "arena/UIResult.h"
#include "arena/UITorqaMenu.h"
#include "arena/VibrateController_Rondix.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Screen.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"
#include "platform/PlatformScript.h"

namespace arena {

namespace {

constexpr int BUTTON_PULSE_MS = 30;
constexpr int EVENT_PULSE_MS = 100;
constexpr int RATE_US_LEVEL = 4;

} // namespace

void GameManager_Rondix::Start() {
    if (engine::Engine* engine = engine::Engine::Current()) {
        // Kept as the full size from which ChangeScreenResolution later scales.
        scrWidth = engine->GetScreen().Width();
        scrHeight = engine->GetScreen().Height();
    }
    Init();
}

void GameManager_Rondix::Init() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    if (const engine::Ref<PlatformScript> platform = PlatformScript::Instance()) platform->Init(PlatformScript::AppKey(), true);
    const std::string folder = DataFolderForLanguage(engine->GetDeviceInfo().SystemLanguage());
    // Gives the count its stored value early; UnlockNewSkin reads the setting again instead of
    // relying on this.
    skinUnlocked = engine->GetPrefs().GetInt(SAVED_SKIN, 0);
    StartRoutine(StartUp(folder), "startup");
}

// Each stage needs the ones before it: the tables must be in place before the arena and the
// screens read them. The waits spread the work over several physics steps. A missing database or
// UI manager skips its stage and the rest still runs.
engine::Routine GameManager_Rondix::StartUp(std::string dataFolder) {
    const engine::Ref<GameManager_Rondix> self(this);
    self->Profile();
    co_await engine::WaitForFixedUpdate();
    if (const engine::Ref<DatabaseManager_Rondix> database = DatabaseManager_Rondix::Instance())
        co_await database->Init(dataFolder);
    co_await engine::WaitForFixedUpdate();
    self->isGameplay = false;
    self->torqaCanvas = engine::Resources::Load(TORQA_CANVAS_PREFAB_PATH);
    co_await engine::WaitForFixedUpdate();
    self->LoadArena();
    co_await engine::WaitForFixedUpdate();
    if (const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance()) co_await ui->Init();
    co_await engine::WaitForFixedUpdate();
    self->SetDifficult();
    // Turned on last, so the slow frames of loading do not count in the measured rate.
    self->checkFPS = true;
}

// Only the part before the first '-' or '_' counts, in lower case: "pt-BR" becomes "pt" and gives
// "/Rondix/DB_pt_br/". A language that is not listed, such as "en", gets the default folder. The
// folder need not exist, as the database's Init falls back by itself.
std::string GameManager_Rondix::DataFolderForLanguage(const std::string& languageCode) {
    std::string primary;
    for (const char c : languageCode) {
        if (c == '-' || c == '_') break;
        primary += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    struct Folder {
        const char* language;
        const char* code;
    };
    // "in" is the older code some devices still report for Indonesian.
    static constexpr Folder FOLDERS[] = {{"id", "id"}, {"in", "id"}, {"ja", "jp"}, {"ko", "kr"},
                                         {"th", "th"}, {"zh", "zh"}, {"vi", "vn"}, {"pt", "pt_br"}};
    for (const Folder& folder : FOLDERS)
        if (primary == folder.language) return std::string("/Rondix/DB_") + folder.code + "/";
    return DatabaseManager_Rondix::DEFAULT_FOLDER;
}

void GameManager_Rondix::Update() {
    // One queued effect starts per frame, so a burst of them is spread out. The routine is moved
    // out before pop_front destroys its slot.
    if (!spawnParticleQueue.empty()) {
        engine::Routine next = std::move(spawnParticleQueue.front());
        spawnParticleQueue.pop_front();
        StartRoutine(std::move(next), "particle");
    }
    if (checkFPS) {
        // The probe measures how fast frames are drawn, whatever the time scale.
        const float frame = engine::Time::UnscaledDeltaTime();
        t += frame;
        // Moves a tenth of the way to the newest frame time, which dampens single slow frames:
        // from 0.016 s, one frame of 0.116 s gives 0.026 s, not 0.116 s.
        deltaTime += (frame - deltaTime) * 0.1f;
        fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
        // scrn lets the resolution be decided once; the average goes on being updated afterwards.
        if (t >= PROBE_SECONDS && !scrn) {
            scrn = true;
            ChangeScreenResolution(fps);
        }
    }
}

void GameManager_Rondix::FixedUpdate() {
    // Counted in ticks, not frames: a power-up every 4 s of play at any frame rate, none while
    // paused.
    if (!isGameplay) return;
    ++gameplayTicks;
    timerGameplay += 1.0f;
    if (timerGameplay >= POWERUP_TICKS) {
        timerGameplay = 0.0f;
        SpawnPowerUp();
    }
}

float GameManager_Rondix::ResolutionFactor(float framesPerSecond) {
    const float rounded = std::ceil(framesPerSecond);
    if (rounded <= 15.0f) return 0.5f;
    if (rounded <= 24.0f) return 0.7f;
    return 1.0f;
}

void GameManager_Rondix::ChangeScreenResolution(float framesPerSecond) {
    const float factor = ResolutionFactor(framesPerSecond);
    engine::Engine* engine = engine::Engine::Current();
    // The resolution is only ever lowered here. It is scaled from the size read in Start, so a
    // second call would not shrink an already reduced size further.
    if (factor >= 1.0f || !engine) return;
    // In single precision, as the decision is specified: 1080 x 0.7 is 756, not 757.
    const int width = static_cast<int>(std::ceil(static_cast<float>(scrWidth) * factor));
    const int height = static_cast<int>(std::ceil(static_cast<float>(scrHeight) * factor));
    engine->GetScreen().SetResolution(width, height);
}

void GameManager_Rondix::UnlockNewSkin() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    engine::PlayerPrefs& prefs = engine->GetPrefs();
    // From the stored count: a resume may unlock before the start-up has read it.
    skinUnlocked = prefs.GetInt(SAVED_SKIN, 0) + 1;
    prefs.SetInt(SAVED_SKIN, skinUnlocked);
    prefs.Save();
    isUnlockNewSkin = true;
}

// Needs both the player's setting and a controller. Button presses get the short pulse of 30 ms,
// other events 100 ms.
void GameManager_Rondix::Vibrate(bool isButton) {
    if (!IsVibrateOn() || !vibrationController) return;
    if (isButton) vibrationController->Vib(BUTTON_PULSE_MS);
    else vibrationController->DoVibrate(EVENT_PULSE_MS);
}

// Each call takes a new number from displayRequests. The routine compares its number with the
// latest one after loading, to learn whether a newer call has overtaken it.
void GameManager_Rondix::ChangeDisplayTorqa(const std::string& torqaId) {
    StartRoutine(ShowDisplayTorqa(torqaId, ++displayRequests), "display");
}

// Hides all cached tops, loads the wanted one if it is not cached yet, then shows it. If call 1 is
// still loading when call 2 shows its top, call 1 finishes by adding its own top to the cache and
// stops, since 1 is no longer the latest number. Without a template nothing is shown, and the
// earlier top stays hidden.
engine::Routine GameManager_Rondix::ShowDisplayTorqa(std::string torqaId, int request) {
    const engine::Ref<GameManager_Rondix> self(this);
    for (const auto& [id, top] : self->allDisplayedTorqa)
        if (top) top->SetActive(false);
    if (const auto found = self->allDisplayedTorqa.find(torqaId); found == self->allDisplayedTorqa.end() || !found->second) {
        auto load = std::make_shared<GUtil_Rondix::AssetLoad>();
        co_await GUtil_Rondix::LoadAssetAsync(TORQA_PREFAB_PATH + torqaId, load);
        // A quicker call may have created the same top meanwhile; keep that one.
        const auto again = self->allDisplayedTorqa.find(torqaId);
        if (again == self->allDisplayedTorqa.end() || !again->second) {
            if (!load->Asset()) co_return;
            const engine::Ref<engine::GameObject> top = engine::Instantiate(load->Asset(), self->parentDisplayTorqa, false);
            if (!top) co_return;
            top->GetTransform().localPosition = glm::vec3(0.0f);
            top->GetTransform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            // Cached before the request check, so a top whose call was overtaken need not be
            // loaded again.
            self->allDisplayedTorqa[torqaId] = top;
        }
    }
    // Only the latest call shows its top: an older one finishing late must not show a second.
    if (request != self->displayRequests) co_return;
    const engine::Ref<engine::GameObject> shown = self->allDisplayedTorqa[torqaId];
    shown->SetActive(true);
    self->displayTorqa = shown->GetComponent<Torqa_Rondix>();
}

void GameManager_Rondix::CountWin() { SetDailyWin(DailyWin() + 1); }

// Raises the lifetime count and today's count together; a win above has only the daily one.
void GameManager_Rondix::CountMaxSpinPower() {
    SetUseMaxSpinPowerCount(UseMaxSpinPowerCount() + 1);
    SetDailyUseMaxSpinPower(DailyUseMaxSpinPower() + 1);
}

// Loads the profile on the first call and keeps it. Accessors use this instead of userData, so
// they also work before StartUp has run.
UserData_Rondix& GameManager_Rondix::Profile() {
    if (!userData) userData = UserData_Rondix::Load();
    return *userData;
}

void GameManager_Rondix::Save() { Profile().Save(); }

// Saves before the badges are refreshed, so the stored profile is already up to date when the
// screens react.
void GameManager_Rondix::SaveAndRefreshBadges() {
    Save();
    if (const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance()) ui->RefreshRewarded(false);
}

// Takes the profile field as a member pointer, so one body serves the counters. Each call writes
// the profile and refreshes the badges, so a setter used in a loop would do both on each pass.
template <class T>
void GameManager_Rondix::StoreCounter(T UserData_Rondix::*field, T value) {
    Profile().*field = value;
    SaveAndRefreshBadges();
}

const std::string& GameManager_Rondix::PlayerName() { return Profile().playerName; }
void GameManager_Rondix::SetPlayerName(std::string value) {
    Profile().playerName = std::move(value);
    Save();
}

int GameManager_Rondix::LevelPlayer() { return Profile().levelPlayer; }
// Both screens show the level and the one after it, so 3 is passed on as 3 and 4. The rating
// prompt is tied to setting exactly level 4: a jump from 3 to 5 does not ask, and setting 4 again
// calls it again.
void GameManager_Rondix::SetLevelPlayer(int value) {
    Profile().levelPlayer = value;
    const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance();
    if (ui && ui->uiHome) {
        ui->uiHome->SetCurrentPlayerLevel(value);
        ui->uiHome->SetNextPlayerLevel(value + 1);
    }
    if (ui && ui->uiResult) {
        ui->uiResult->SetCurrentPlayerLevel(value);
        ui->uiResult->SetNextPlayerLevel(value + 1);
    }
    Save();
    if (value == RATE_US_LEVEL && ui) ui->ShowRateUs();
}

int GameManager_Rondix::CurrentXpPoint() { return Profile().currentXpPoint; }
// Stores the points only. Raising the level and the daily experience counter is left to the
// caller.
void GameManager_Rondix::SetCurrentXpPoint(int value) {
    Profile().currentXpPoint = value;
    Save();
}

int GameManager_Rondix::Bit() { return Profile().bit; }
// Only gains count for the day: going from 100 to 150 adds 50 to the daily counter, and going from
// 150 down to 120 leaves it alone. The old balance must be read before the field is overwritten.
// The new one is set before the daily counter, whose setter saves the whole profile.
void GameManager_Rondix::SetBit(int value) {
    const int before = Profile().bit;
    Profile().bit = value;
    if (value > before) SetDailyCollectBit(DailyCollectBit() + (value - before));
    if (const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance()) {
        if (ui->uiHome) ui->uiHome->SetBit(value);
        if (ui->uiResult) ui->uiResult->SetBit(value);
        if (ui->uiTorqaMenu) ui->uiTorqaMenu->SetBit(value);
    }
    Save();
}

int GameManager_Rondix::DailyCollectBit() { return Profile().dailyCollectBit; }
void GameManager_Rondix::SetDailyCollectBit(int value) { StoreCounter(&UserData_Rondix::dailyCollectBit, value); }

int GameManager_Rondix::Crystal() { return Profile().crystal; }
// Unlike SetBit, this feeds no daily counter, so gains and spending are treated alike.
void GameManager_Rondix::SetCrystal(int value) {
    Profile().crystal = value;
    if (const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance()) {
        if (ui->uiHome) ui->uiHome->SetCrystal(value);
        if (ui->uiResult) ui->uiResult->SetCrystal(value);
        if (ui->uiTorqaMenu) ui->uiTorqaMenu->SetCrystal(value);
    }
    Save();
}

const std::string& GameManager_Rondix::TorqaIdEquipped() { return Profile().torqaIdEquipped; }
void GameManager_Rondix::SetTorqaIdEquipped(std::string value) {
    Profile().torqaIdEquipped = std::move(value);
    Save();
}

// Returns a reference into the profile, so what the caller sees changes with the next
// SetTorqaColledted. Copy it to keep or edit a list.
const std::vector<std::string>& GameManager_Rondix::TorqaColledted() { return Profile().torqaCollected; }
void GameManager_Rondix::SetTorqaColledted(std::vector<std::string> value) {
    Profile().torqaCollected = std::move(value);
    Save();
}

namespace {
// Turns "no list" into an empty one, so callers need not tell the two apart.
std::vector<std::string> ListOf(const std::optional<std::vector<std::string>>& list) {
    return list ? *list : std::vector<std::string>();
}
// An empty claim list is stored as none, as a fresh profile has it.
std::optional<std::vector<std::string>> StoredList(std::vector<std::string> list) {
    if (list.empty()) return std::nullopt;
    return list;
}
} // namespace

// The claim lists are returned as copies. To add a claim, a caller appends to its copy and hands
// the whole list back to the setter, which replaces the stored one.
std::vector<std::string> GameManager_Rondix::UnlockedAchievements() { return ListOf(Profile().unlockedAchievements); }
void GameManager_Rondix::SetUnlockedAchievements(std::vector<std::string> value) {
    Profile().unlockedAchievements = StoredList(std::move(value));
    Save();
}

std::vector<std::string> GameManager_Rondix::UnlockedDailyQuests() { return ListOf(Profile().unlockedDailyQuests); }
void GameManager_Rondix::SetUnlockedDailyQuests(std::vector<std::string> value) {
    Profile().unlockedDailyQuests = StoredList(std::move(value));
    Save();
}

std::vector<std::string> GameManager_Rondix::UnlockedDailyLogins() { return ListOf(Profile().unlockedDailyLogins); }
void GameManager_Rondix::SetUnlockedDailyLogins(std::vector<std::string> value) {
    Profile().unlockedDailyLogins = StoredList(std::move(value));
    Save();
}

int GameManager_Rondix::KillCount() { return Profile().killCount; }
// Takes the new total, not an amount to add, as the other counter setters do: to add one, pass the
// current count plus one.
void GameManager_Rondix::SetKillCount(int value) { StoreCounter(&UserData_Rondix::killCount, value); }
int GameManager_Rondix::LoginCount() { return Profile().loginCount; }
void GameManager_Rondix::SetLoginCount(int value) { StoreCounter(&UserData_Rondix::loginCount, value); }

int GameManager_Rondix::LastLogin() { return Profile().lastLogin; }
void GameManager_Rondix::SetLastLogin(int value) {
    Profile().lastLogin = value;
    Save();
}

int GameManager_Rondix::DailyKill() { return Profile().dailyKill; }
void GameManager_Rondix::SetDailyKill(int value) { StoreCounter(&UserData_Rondix::dailyKill, value); }
int GameManager_Rondix::DailyWin() { return Profile().dailyWin; }
void GameManager_Rondix::SetDailyWin(int value) { StoreCounter(&UserData_Rondix::dailyWin, value); }
int GameManager_Rondix::DailyUseMaxSpinPower() { return Profile().dailyUseMaxSpinPower; }
void GameManager_Rondix::SetDailyUseMaxSpinPower(int value) { StoreCounter(&UserData_Rondix::dailyUseMaxSpinPower, value); }
int GameManager_Rondix::DailyCollectXp() { return Profile().dailyCollectXp; }
void GameManager_Rondix::SetDailyCollectXp(int value) { StoreCounter(&UserData_Rondix::dailyCollectXp, value); }
int GameManager_Rondix::DailyBattleTime() { return Profile().dailyBattleTime; }
void GameManager_Rondix::SetDailyBattleTime(int value) { StoreCounter(&UserData_Rondix::dailyBattleTime, value); }
int GameManager_Rondix::UpgradeTorqaCount() { return Profile().upgradeTorqaCount; }
void GameManager_Rondix::SetUpgradeTorqaCount(int value) { StoreCounter(&UserData_Rondix::upgradeTorqaCount, value); }
int GameManager_Rondix::UseMaxSpinPowerCount() { return Profile().useMaxSpinPowerCount; }
void GameManager_Rondix::SetUseMaxSpinPowerCount(int value) { StoreCounter(&UserData_Rondix::useMaxSpinPowerCount, value); }
int GameManager_Rondix::CompleteDailyMissionCount() { return Profile().completeDailyMissionCount; }
void GameManager_Rondix::SetCompleteDailyMissionCount(int value) {
    StoreCounter(&UserData_Rondix::completeDailyMissionCount, value);
}

int GameManager_Rondix::LastDayLogin() { return Profile().lastDayLogin; }
// Saves without refreshing the badges. The login calendar calls this from inside its own refresh,
// where it stores 0 to restart the cycle.
void GameManager_Rondix::SetLastDayLogin(int value) {
    Profile().lastDayLogin = value;
    Save();
}

std::int64_t GameManager_Rondix::LastDateLogin() { return Profile().lastDateLogin; }
// Holds the local midnight of the last claim in ticks. The calendar opens a new day when this is
// less than today's midnight.
void GameManager_Rondix::SetLastDateLogin(std::int64_t value) {
    Profile().lastDateLogin = value;
    Save();
}

bool GameManager_Rondix::IsSfxOn() { return Profile().isSfxOn; }
// The field is set first because SwitchSfx is given no value. The switch on the home screen is
// tinted only if that screen exists.
void GameManager_Rondix::SetIsSfxOn(bool value) {
    Profile().isSfxOn = value;
    if (const engine::Ref<AudioManager_Rondix> audio = AudioManager_Rondix::Instance()) audio->SwitchSfx();
    if (const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance(); ui && ui->uiHome)
        UIHomeMenu::TintSwitch(ui->uiHome->buttonSfx, value);
    Save();
}

bool GameManager_Rondix::IsBgmOn() { return Profile().isBgmOn; }
void GameManager_Rondix::SetIsBgmOn(bool value) {
    Profile().isBgmOn = value;
    if (const engine::Ref<AudioManager_Rondix> audio = AudioManager_Rondix::Instance()) audio->SwitchBgm();
    if (const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance(); ui && ui->uiHome)
        UIHomeMenu::TintSwitch(ui->uiHome->buttonBgm, value);
    Save();
}

bool GameManager_Rondix::IsVibrateOn() { return Profile().isVibrateOn; }
// No controller needs telling here, since Vibrate asks for this setting on each call.
void GameManager_Rondix::SetIsVibrateOn(bool value) {
    Profile().isVibrateOn = value;
    if (const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance(); ui && ui->uiHome)
        UIHomeMenu::TintSwitch(ui->uiHome->buttonVibrate, value);
    Save();
}

bool GameManager_Rondix::isAlreadyRateUs() { return Profile().isAlreadyRateUs; }
void GameManager_Rondix::SetIsAlreadyRateUs(bool value) {
    Profile().isAlreadyRateUs = value;
    Save();
}

} // namespace arena
