/*
 * Assembles the arena scene in code: managers are created as components on objects of their own,
 * and helpers then fill their fields with child objects, clips, names and texts. A clip list,
 * sprite manifest or reminder text that does not load is skipped, and building goes on. Order
 * matters in BuildMainRondix: the controller comes first, and the screens come before the video
 * player, which is placed on their canvas. The resource lists and the reminder key have to be in
 * place before the Start of their managers, which reads them.
 */
#include "arena/MainRondixScene.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "arena/AdsManager_Rondix.h"
#include "arena/AudioManager_Rondix.h"
#include "arena/CPVideo_Rondix.h"
#include "arena/DatabaseManager_Rondix.h"
#include "arena/GameManager_Rondix.h"
#include "arena/LocalNotificationManager_Rondix.h"
#include "arena/MainCamera_Rondix.h"
#include "arena/ResourceManager_Rondix.h"
#include "arena/SDKController.h"
#include "arena/UILoading.h"
#include "arena/UIManager_Rondix.h"
#include "arena/VibrateController_Rondix.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/PlatformScript.h"

namespace arena {

namespace {

constexpr const char* CLIP_LIST = "Rondix/Audio/clips.json";
constexpr const char* SPRITE_MANIFEST = "sprites/manifest.json";
constexpr const char* REMINDER_TEXTS = "Rondix/Notifications/PushNotificationMessages";
constexpr const char* LOADING_TEMPLATE = "Rondix/Prefabs/UI/Loading";
constexpr const char* CP_VIDEO_TEMPLATE = "Rondix/Prefabs/UI/CPVideo";
/// Where the time of the last skin unlock is stored, as UTC ticks in decimal.
constexpr const char* LAST_SKIN_UNLOCK_KEY = "RONDIX_LAST_SKIN_UNLOCK_UTC";
/// How far from the arena's centre new tops are placed.
constexpr float SPAWN_RADIUS = 14.0f;

using engine::Color;

// The position is local to the parent; without a parent the object is a root and the position is
// in world space.
engine::Ref<engine::GameObject> Make(const std::string& name, engine::Ref<engine::Transform> parent = {},
                                     glm::vec3 position = glm::vec3(0.0f)) {
    const engine::Ref<engine::GameObject> go = engine::GameObject::Create(name, parent);
    go->GetTransform().localPosition = position;
    return go;
}

// The object must not be null, since it is dereferenced to reach its transform.
engine::Ref<engine::Transform> TransformOf(const engine::Ref<engine::GameObject>& go) {
    return engine::Ref<engine::Transform>(go->GetTransform());
}

/// The clips of one list of the clip file, in order; an entry whose file does not ship is null,
/// so indices keep their meaning.
std::vector<std::shared_ptr<engine::AudioClip>> LoadClips(const nlohmann::json& list, int& missing) {
    // The counter is added to and not reset here, so one total can run over several lists. With
    // the second of three files gone the result is clip, null, clip, and index 2 still gives the
    // third clip.
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    if (!list.is_array()) return clips;
    const engine::Resources& resources = engine::Engine::Current()->GetResources();
    for (const nlohmann::json& entry : list) {
        // An entry of the wrong shape ends up with an empty path; it counts as missing and still
        // takes its slot.
        const std::string path = entry.is_object() && entry.contains("path") && entry["path"].is_string()
                                     ? entry["path"].get<std::string>()
                                     : std::string();
        std::shared_ptr<engine::AudioClip> clip;
        if (!path.empty() && (resources.Exists(path + ".wav") || resources.Exists(path + ".ogg"))) clip = engine::AudioClip::Load(path);
        if (!clip) ++missing;
        clips.push_back(std::move(clip));
    }
    return clips;
}

// Both audio sources are made and assigned before the clip list is read, so the manager has them
// even when the list does not load and the function returns early.
void SetUpAudio(AudioManager_Rondix& audio) {
    const engine::Ref<engine::GameObject> bgm = Make("BGM", TransformOf(audio.GetGameObject()));
    const engine::Ref<engine::AudioSource> music = bgm->AddComponent<engine::AudioSource>();
    music->loop = true;
    // Keeps the source from starting by itself when the scene comes up.
    music->playOnAwake = false;
    audio.audioSourceBgm = music;
    const engine::Ref<engine::GameObject> sfx = Make("SFX", TransformOf(audio.GetGameObject()));
    const engine::Ref<engine::AudioSource> effects = sfx->AddComponent<engine::AudioSource>();
    effects->playOnAwake = false;
    audio.audioSourceSfx = effects;

    nlohmann::json list;
    // In nlohmann::json, value() throws on anything but an object, so the type is checked first. A
    // missing key gives null below, which LoadClips turns into an empty list.
    if (!engine::Engine::Current()->GetResources().LoadJson(CLIP_LIST, list) || !list.is_object()) return;
    int missing = 0;
    audio.bgmClip = LoadClips(list.value("music", nlohmann::json()), missing);
    audio.sfxClips = LoadClips(list.value("effects", nlohmann::json()), missing);
    // Every listed clip ships (tools/gen_audio.py writes them from this list); a removed file
    // leaves the arena silent for that clip.
    if (missing > 0) engine::LogWarning("arena audio: " + std::to_string(missing) + " clips of " + CLIP_LIST + " have no file");
}

/// The sprite names of one of the arena's sheets in the sprite manifest (its entries name their
/// sheet under "arenaSheet", apart from the main game's "sheet").
std::vector<std::string> Sheet(const nlohmann::json& manifest, const std::string& sheet) {
    std::vector<std::string> names;
    const nlohmann::json sprites = manifest.is_object() ? manifest.value("sprites", nlohmann::json()) : nlohmann::json();
    if (!sprites.is_array()) return names;
    for (const nlohmann::json& entry : sprites) {
        // An entry without "arenaSheet" compares as an empty name and is passed over, which keeps
        // the main game's sprites out of the arena's lists.
        if (!entry.is_object() || entry.value("arenaSheet", std::string()) != sheet) continue;
        if (entry.contains("name") && entry["name"].is_string()) names.push_back(entry["name"].get<std::string>());
    }
    return names;
}

// Fills the lists that ResourceManager_Rondix::Start copies into its maps, so it has to run before
// that Start. Without a manifest the sprite lists stay empty, but the skin names are still added.
void SetUpResources(ResourceManager_Rondix& resources) {
    nlohmann::json manifest;
    if (engine::Engine::Current()->GetResources().LoadJson(SPRITE_MANIFEST, manifest)) {
        resources.tp1 = Sheet(manifest, "tp1");
        resources.tp2 = Sheet(manifest, "tp2");
    }
    // Pushed in skin order, because GetCustomTexture uses the skin's number as the index:
    // custom_00 lands at 0, custom_01 at 1.
    for (int skin = 0; skin < ResourceManager_Rondix::SKIN_COUNT; ++skin)
        resources.customTexture.push_back(ResourceManager_Rondix::CustomTextureName(skin));
}

void SetUpReminders(LocalNotificationManager_Rondix& reminders) {
    // Set before the texts are loaded, so the skin unlock has its key even when they are missing;
    // CheckIsOneDay does nothing while the key is empty.
    reminders.SAVED_LAST_LOGIN = LAST_SKIN_UNLOCK_KEY;
    const auto text = engine::Engine::Current()->GetResources().LoadText(REMINDER_TEXTS);
    if (!text) return;
    if (const engine::JsonResult read = engine::FromJson(reminders.messages, *text); !read)
        engine::LogWarning(std::string("arena reminders: ") + REMINDER_TEXTS + " does not read: " + read.error);
}

engine::Ref<MainCamera_Rondix> MakeCameraRig() {
    const engine::Ref<engine::GameObject> rig = Make("MainCamera");
    const engine::Ref<MainCamera_Rondix> camera = rig->AddComponent<MainCamera_Rondix>();
    const engine::Ref<engine::Animator> shake = rig->AddComponent<engine::Animator>();
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    engine::AnimatorState shaking;
    // The name has to match the one DoShake plays. The state lasts 0.25 s and then hands over to
    // Idle, so a shake ends without another call.
    shaking.name = "Shake";
    shaking.length = 0.25f;
    shaking.next = "Idle";
    shake->states = {idle, shaking};
    camera->animator = shake;

    // Being 25 up and 25 back with a pitch of 45 degrees puts the arena's centre on the view axis,
    // about 35.4 units away. A change to the height or the distance needs a new pitch to keep the
    // centre in the middle.
    const engine::Ref<engine::GameObject> gameplay = Make("CameraGameplay", TransformOf(rig), {0.0f, 25.0f, 25.0f});
    // Only the match camera is tagged here, so a lookup by this tag does not find the home camera.
    gameplay->tag = "MainCamera";
    gameplay->GetTransform().SetLocalEulerAngles({45.0f, 180.0f, 0.0f});
    const engine::Ref<engine::Camera> matchCamera = gameplay->AddComponent<engine::Camera>();
    // The home view is aimed a little above the origin: 2.7 - 4.2 * tan(28 degrees) is about 0.47.
    const engine::Ref<engine::GameObject> home = Make("CameraHome", TransformOf(rig), {0.0f, 2.7f, 4.2f});
    home->GetTransform().SetLocalEulerAngles({28.0f, 180.0f, 0.0f});
    home->AddComponent<engine::Camera>();
    camera->cameraGameplay = gameplay;
    camera->cameraHome = home;
    // The ambient colour goes to the match camera's background and not to that of the home camera.
    camera->camera = matchCamera;
    return camera;
}

// The holders are created at the origin without rotation, so a local position under one of them
// equals the position in the arena.
void SetUpController(GameManager_Rondix& game) {
    const engine::Ref<engine::GameObject> light = Make("Directional Light");
    light->GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    game.gameLighting = light->AddComponent<engine::Light>();
    game.mainCamera = MakeCameraRig();

    const engine::Ref<engine::GameObject> rotator = Make("RotatorSpawner");
    game.rotatorSpawner = TransformOf(rotator);
    // The spawner hangs 14 units from the rotator, which stands at the centre. Turning the rotator
    // around the vertical axis therefore swings the spawner along a circle: a quarter turn takes
    // it from the z axis to the x axis, still 14 units out and 1 up.
    game.spawner = TransformOf(Make("Spawner", TransformOf(rotator), {0.0f, 1.0f, SPAWN_RADIUS}));
    game.startPoin = glm::vec3(0.0f);
    game.parentTorqa = TransformOf(Make("ParentTorqa"));
    // The tops' floating names: a screen canvas of their own, drawn over the scene and under the
    // screens.
    const engine::Ref<engine::GameObject> names = engine::RectTransform::CreateObject("TorqaNames");
    const engine::Ref<engine::Canvas> namesCanvas = names->AddComponent<engine::Canvas>();
    namesCanvas->referenceResolution = {720.0f, 1280.0f};
    // Uses the same reference size and weighting as the screen canvas in SetUpScreens, so names
    // and screens scale alike: a 1080 by 1920 display gives a factor of 1.5 for both.
    namesCanvas->matchWidthOrHeight = 0.5f;
    namesCanvas->sortingOrder = -1;
    game.parentTorqaCanvas = TransformOf(names);
    game.parentDisplayTorqa = TransformOf(Make("ParentDisplayTorqa"));
    game.parentArena = TransformOf(Make("ParentArena"));
    game.parentObstacle = TransformOf(Make("ParentObstacle"));
    game.parentWeather = TransformOf(Make("ParentWeather"));
    game.deathRingParent = TransformOf(Make("DeathRingParent"));
    const engine::Ref<engine::GameObject> spawns = Make("PowerUpSpawns");
    // The outer two points lie opposite each other, 10 units from the centre (8 and 6 along the
    // axes), and so inside the spawn circle of 14; the third is the centre itself.
    for (const glm::vec3 point : {glm::vec3(-8.0f, 0.5f, 6.0f), glm::vec3(8.0f, 0.5f, -6.0f), glm::vec3(0.0f, 0.5f, 0.0f)})
        game.spawnPositionPowerup.push_back(TransformOf(Make("PowerUpPoint", TransformOf(spawns), point)));
    game.vibrationController = Make("VibrateController")->AddComponent<VibrateController_Rondix>();

    // Ten colours; an index into this list has to stay within 0 to 9.
    game.participantColor = {Color::FromBytes(255, 214, 64), Color::FromBytes(86, 204, 242), Color::FromBytes(242, 105, 95),
                             Color::FromBytes(130, 224, 120), Color::FromBytes(200, 140, 255), Color::FromBytes(255, 160, 60),
                             Color::FromBytes(240, 240, 240), Color::FromBytes(255, 120, 200), Color::FromBytes(120, 255, 220),
                             Color::FromBytes(255, 255, 255)};
    // DAY, EVENING, NIGHT, RAINING, FOGGY, THUNDERSTORM, HAUNTED, BLOODMOON.
    game.ambientColor = {Color::FromBytes(126, 192, 238), Color::FromBytes(242, 150, 98),  Color::FromBytes(24, 30, 64),
                         Color::FromBytes(92, 104, 120),  Color::FromBytes(170, 176, 182), Color::FromBytes(44, 46, 70),
                         Color::FromBytes(46, 30, 60),    Color::FromBytes(80, 12, 16)};
    // Eight entries, as many as ambientColor, so one index fits both lists; a new entry in one
    // needs its partner in the other.
    game.lightColor = {Color::FromBytes(255, 244, 214), Color::FromBytes(255, 190, 140), Color::FromBytes(120, 140, 220),
                       Color::FromBytes(190, 200, 215), Color::FromBytes(220, 220, 220), Color::FromBytes(150, 150, 210),
                       Color::FromBytes(170, 120, 210), Color::FromBytes(255, 90, 80)};
}

// The canvas is stored before the loading template is tried, so the video player still finds its
// parent when there is no loading screen.
void SetUpScreens(UIManager_Rondix& ui) {
    const engine::Ref<engine::GameObject> canvasObject = engine::RectTransform::CreateObject("Canvas");
    const engine::Ref<engine::Canvas> canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {720.0f, 1280.0f};
    canvas->matchWidthOrHeight = 0.5f;
    ui.canvas = canvasObject;
    if (const auto tpl = engine::Resources::Load(LOADING_TEMPLATE)) {
        const engine::Ref<engine::GameObject> loading = engine::Instantiate(tpl, TransformOf(canvasObject));
        ui.loading = loading ? loading->GetComponent<UILoading>() : nullptr;
    }
}

} // namespace

void BuildMainRondix() {
    // The controller first: its start reads the stored skin count before anything unlocks one.
    const engine::Ref<GameManager_Rondix> game = Make("GameManager_Rondix")->AddComponent<GameManager_Rondix>();
    SetUpController(*game);
    Make("DatabaseManager_Rondix")->AddComponent<DatabaseManager_Rondix>();
    // Has to run before the video player is placed below, because it creates the canvas the player
    // goes on.
    SetUpScreens(*Make("UIManager_Rondix")->AddComponent<UIManager_Rondix>());
    SetUpAudio(*Make("AudioManager_Rondix")->AddComponent<AudioManager_Rondix>());
    SetUpResources(*Make("ResourceManager_Rondix")->AddComponent<ResourceManager_Rondix>());
    SetUpReminders(*Make("LocalNotificationManager_Rondix")->AddComponent<LocalNotificationManager_Rondix>());

    const engine::Ref<engine::GameObject> sdkObject = Make(SDKController::OBJECT_NAME);
    const engine::Ref<SDKController> sdk = sdkObject->AddComponent<SDKController>();
    // Sits on the same object as the SDK controller, so the two are destroyed together.
    sdk->adsManager = sdkObject->AddComponent<AdsManager_Rondix>();
    sdk->urlAds = PlatformScript::BaseLink() + SDKController::ADS_PATH;
    sdk->packageApp = engine::Engine::Current()->GetConfiguration().GetString("app.packageName");
    // The video player stands over the screens, hidden until a video plays.
    const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance();
    // Without the template, the UI manager or its canvas no player is made, and cpVideo keeps its
    // initial value.
    if (const auto tpl = engine::Resources::Load(CP_VIDEO_TEMPLATE); tpl && ui && ui->canvas) {
        // Instantiated after the loading screen, which makes it the later child of the canvas, and
        // later children draw on top.
        const engine::Ref<engine::GameObject> player = engine::Instantiate(tpl, TransformOf(ui->canvas), false);
        sdk->cpVideo = player ? player->GetComponent<CPVideo_Rondix>() : nullptr;
    }
}

} // namespace arena
