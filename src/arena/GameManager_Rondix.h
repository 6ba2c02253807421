#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "arena/ResourceManager_Rondix.h"
#include "arena/UserData_Rondix.h"
#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Animator;
class GameObject;
class Light;
class Template;
class Transform;
} // namespace engine

namespace arena {

class MainCamera_Rondix;
class Torqa_Rondix;
class VibrateController_Rondix;

/// The arena game's controller, the one scene-wide object of "MainRondix": it starts the arena
/// (platform, data folder, profile, tables, screens), drives the per-frame work that belongs to
/// no single object, and is the only way to read and change the saved profile. Each profile
/// value is a property: setting it stores the value, updates the screens that show it and saves.
class GameManager_Rondix : public SceneSingleton<GameManager_Rondix> {
public:
    enum class PARTICLE_TYPE { SPAWN = 0, DEATH = 1, CLASH = 2 };
    enum class AMBIENT { DAY = 0, EVENING = 1, NIGHT = 2, RAINING = 3, FOGGY = 4, THUNDERSTORM = 5, HAUNTED = 6, BLOODMOON = 7 };
    enum class WEATHER { CLEAR = 1, RAIN = 2, STORM = 3, FOG = 4 };

    static constexpr const char* TORQA_PREFAB_PATH = "Rondix/Prefabs/Torqa/";
    static constexpr const char* ARENA_PREFAB_PATH = "Rondix/Prefabs/Arena/";
    static constexpr const char* OBSTACLE_PREFAB_PATH = "Rondix/Prefabs/Obstacle/";
    static constexpr const char* TORQA_CANVAS_PREFAB_PATH = "Rondix/Prefabs/Gameplay/TorqaCanvas";
    /// Frames of play between two power-up attempts.
    static constexpr int POWERUP_FRAMES = 200;
    /// Seconds of frames the frame-rate probe measures before its one decision.
    static constexpr float PROBE_SECONDS = 3.0f;

    /// The saved profile; loaded by the first step of the start-up, or by the first property read
    /// before it.
    std::optional<UserData_Rondix> userData;
    std::string POWERUP_PREFAB_PATH = "Rondix/Prefabs/PowerUp/";
    std::string TORQA_VFX_PREFAB_PATH = "Rondix/Prefabs/VFX/";

    // Scene references.
    engine::OptRef<engine::GameObject> temp;
    engine::OptRef<MainCamera_Rondix> mainCamera;
    engine::OptRef<engine::Light> gameLighting;
    glm::vec3 startPoin{0.0f};
    engine::OptRef<engine::Transform> rotatorSpawner;
    engine::OptRef<engine::Transform> spawner;
    /// The name-canvas template, loaded by the start-up.
    std::shared_ptr<const engine::Template> torqaCanvas;
    engine::OptRef<engine::Transform> parentTorqa;
    std::vector<engine::Ref<engine::Transform>> spawnPositionPowerup;

    // Match state (filled in by the match).
    bool isGameplay = false;
    int rankPlayer = 0;
    int joinedParticipant = 0;
    int totalParticipant = 0;
    int torqaLeft = 0;
    std::vector<engine::Ref<Torqa_Rondix>> torqaParticipants;
    std::vector<engine::OptRef<Torqa_Rondix>> torqaParticipantsDeath;
    std::vector<std::string> participantName;
    int bitEarned = 0;
    int xpGained = 0;
    int xpToNextLevel = 0;
    int xpTemp = 0;
    bool isLevelUp = false;

    engine::OptRef<engine::GameObject> deathRing;
    engine::OptRef<engine::Transform> deathRingParent;
    engine::OptRef<engine::Animator> deathRingAnimator;
    std::vector<engine::Color> participantColor;
    std::vector<engine::Ref<engine::GameObject>> powerUpSpawned;
    /// Display tops created so far, by top id.
    std::map<std::string, engine::Ref<engine::GameObject>> allDisplayedTorqa;
    std::map<std::string, engine::Ref<engine::GameObject>> loadedWeather;
    /// The top shown on the home screen.
    engine::OptRef<Torqa_Rondix> displayTorqa;
    /// Holder of the display tops; the screens switch it on and off.
    engine::OptRef<engine::Transform> parentDisplayTorqa;
    AMBIENT currentAmbient = AMBIENT::DAY;
    WEATHER currentWeather = WEATHER::CLEAR;
    /// Per ambient, DAY to BLOODMOON.
    std::vector<engine::Color> lightColor;
    std::vector<engine::Color> ambientColor;
    std::string currentArena;
    engine::OptRef<engine::Transform> parentArena;
    std::map<std::string, engine::Ref<engine::GameObject>> loadedArena;
    std::string currentObstacle;
    engine::OptRef<engine::Animator> currentAnimatorObstacle;
    engine::OptRef<engine::Transform> parentObstacle;
    std::map<std::string, engine::Ref<engine::GameObject>> loadedObstacle;
    engine::OptRef<engine::Transform> parentWeather;
    engine::OptRef<VibrateController_Rondix> vibrationController;

    /// Frames counted towards the next power-up.
    float timerGameplay = 0.0f;
    float baseSpeed = 30.0f;
    float maxSpeed = 50.0f;
    float baseBounce = 1.2f;
    float maxBounce = 2.0f;
    /// Pending effect sequences; at most one starts per frame.
    std::deque<engine::Routine> spawnParticleQueue;

    // The frame-rate probe.
    float deltaTime = 0.0f;
    float t = 0.0f;
    float fps = 0.0f;
    bool scrn = false;
    int scrWidth = 0;
    int scrHeight = 0;
    bool checkFPS = false;

    /// The skin on the player's top; DEFAULT at every launch.
    ResourceManager_Rondix::CUSTOM_TEXTURE skinEquipped = ResourceManager_Rondix::CUSTOM_TEXTURE::DEFAULT;
    /// A skin was unlocked; the screen manager's change to HOME clears it and shows the notice.
    bool isUnlockNewSkin = false;
    /// Unlocked skins, mirrored in the stored setting "SAVED_SKIN".
    int skinUnlocked = 0;
    std::string SAVED_SKIN = "SAVED_SKIN";
    engine::RoutineHandle IEndGame;
    engine::RoutineHandle iLoadArena;

    /// Takes the screen size, then runs `Init`.
    void Start() override;
    void Update() override;

    /// The start-up: platform bridge, data folder, unlocked skins, then the deferred chain of
    /// profile, tables, name canvas, arena, screens and difficulty.
    void Init();
    /// The probe's decision: at 15 frames per second or fewer (rounded up) the screen renders at
    /// half size, at 24 or fewer at 70 %, otherwise it stays.
    void ChangeScreenResolution(float fps);
    /// The factor `ChangeScreenResolution` applies; 1 keeps the resolution.
    static float ResolutionFactor(float fps);
    /// The data folder of a device language code ("id", "ja", "pt-BR" ...): "/Rondix/DB_" + code
    /// + "/" for the seven languages with tables, else "/Rondix/DB/".
    static std::string DataFolderForLanguage(const std::string& languageCode);

    /// One more unlocked skin, stored at once under "SAVED_SKIN"; raises `isUnlockNewSkin`.
    void UnlockNewSkin();
    /// The skin on the player's top; not stored.
    void ChangeSkin(ResourceManager_Rondix::CUSTOM_TEXTURE skin) { skinEquipped = skin; }
    /// A 30 ms pulse for a button, else 100 ms; nothing while vibration is off.
    void Vibrate(bool isButton);
    /// Shows the top `torqaId` on the home screen (loading it the first time).
    void ChangeDisplayTorqa(const std::string& torqaId);

    // Scenery and difficulty used by the start-up and the screens; the match fills in the rest.
    /// The match difficulty and participant count from the level row of the player's level.
    void SetDifficult();
    /// Loads the scenery of the player's level; the match issue builds it, here it does nothing.
    void LoadArena() {}
    /// The ambient colours: home's (DAY) or those of the level's row.
    void SetAmbient(bool isHome);
    /// Hides the obstacles at once; with `isActive` shows them 2 s later.
    void SetActiveObstacle(bool isActive);
    /// Places a power-up; the match issue builds it, here it does nothing.
    void SpawnPowerUp() {}

    // Counters no screen raises by itself; the match calls them.
    /// A won match: `DailyWin` + 1.
    void CountWin();
    /// The player's top showed its full-power effect: `UseMaxSpinPowerCount` and
    /// `DailyUseMaxSpinPower` + 1.
    void CountMaxSpinPower();

    // The profile properties. Reading loads the profile when the start-up has not yet; writing
    // stores the value, updates what shows it, saves, then refreshes the reward badges where noted.
    const std::string& PlayerName();
    void SetPlayerName(std::string value);
    int LevelPlayer();
    /// Also the level labels; at exactly 4 the rate-us request.
    void SetLevelPlayer(int value);
    int CurrentXpPoint();
    void SetCurrentXpPoint(int value);
    int Bit();
    /// A rise also raises `DailyCollectBit` by as much; the bit labels.
    void SetBit(int value);
    int DailyCollectBit();
    void SetDailyCollectBit(int value);
    int Crystal();
    void SetCrystal(int value);
    const std::string& TorqaIdEquipped();
    void SetTorqaIdEquipped(std::string value);
    const std::vector<std::string>& TorqaColledted();
    void SetTorqaColledted(std::vector<std::string> value);
    /// The claim lists; empty when none.
    std::vector<std::string> UnlockedAchievements();
    void SetUnlockedAchievements(std::vector<std::string> value);
    std::vector<std::string> UnlockedDailyQuests();
    void SetUnlockedDailyQuests(std::vector<std::string> value);
    std::vector<std::string> UnlockedDailyLogins();
    void SetUnlockedDailyLogins(std::vector<std::string> value);
    int KillCount();
    void SetKillCount(int value);
    int LoginCount();
    void SetLoginCount(int value);
    int LastLogin();
    void SetLastLogin(int value);
    int DailyKill();
    void SetDailyKill(int value);
    int DailyWin();
    void SetDailyWin(int value);
    int DailyUseMaxSpinPower();
    void SetDailyUseMaxSpinPower(int value);
    int DailyCollectXp();
    void SetDailyCollectXp(int value);
    int DailyBattleTime();
    void SetDailyBattleTime(int value);
    int UpgradeTorqaCount();
    void SetUpgradeTorqaCount(int value);
    int UseMaxSpinPowerCount();
    void SetUseMaxSpinPowerCount(int value);
    int CompleteDailyMissionCount();
    void SetCompleteDailyMissionCount(int value);
    int LastDayLogin();
    void SetLastDayLogin(int value);
    std::int64_t LastDateLogin();
    void SetLastDateLogin(std::int64_t value);
    bool IsSfxOn();
    /// Also mutes or unmutes the effects and tints the home's switch.
    void SetIsSfxOn(bool value);
    bool IsBgmOn();
    void SetIsBgmOn(bool value);
    bool IsVibrateOn();
    void SetIsVibrateOn(bool value);
    bool isAlreadyRateUs();
    void SetIsAlreadyRateUs(bool value);

    /// The loaded profile (loading it first when needed).
    UserData_Rondix& Profile();

private:
    engine::Routine StartUp(std::string dataFolder);
    engine::Routine ShowDisplayTorqa(std::string torqaId, int request);
    engine::Routine ShowObstacles();
    void Save();
    /// Saves, then asks the screen manager for a reward refresh.
    void SaveAndRefreshBadges();
    template <class T>
    void StoreCounter(T UserData_Rondix::*field, T value);

    int displayRequests = 0;
};
ENGINE_FIELDS(GameManager_Rondix, temp, mainCamera, gameLighting, startPoin, rotatorSpawner, spawner, parentTorqa,
              spawnPositionPowerup, deathRingParent, participantColor, parentDisplayTorqa, lightColor, ambientColor,
              parentArena, parentObstacle, parentWeather, vibrationController)

} // namespace arena
