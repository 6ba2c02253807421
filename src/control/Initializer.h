#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"

/// The main game's start-up, one per "MainVexmar" scene: a chain of deferred steps that brings
/// the scene from bare to the title screen (the account platform, the first page, the language
/// branch, the scene singletons in order), then, once the tables are in, the labels, the server
/// list, the player state, audio, the first-run graphics level and the load of every screen. It
/// also checks each fetched server list and shows the retry popup when one cannot be used.
class Initializer : public engine::Component {
public:
    static constexpr const char* SAVEDLANGUAGE = "languagesaved";
    static constexpr const char* GRAPHIC_SAVED_KEY = "graphicSaved";
    static constexpr const char* INIT_FIRST_PAGE_KEY = "InitFirstPage";
    static constexpr const char* BEFORE_INIT_DATABASE_KEY = "BeforeInitDatabase";
    static constexpr const char* PUSH_ID_KEY = "keyOS";
    /// The engine quality levels the first run picks by device memory (low, medium, high).
    static constexpr int QUALITY_LOW = 6;
    static constexpr int QUALITY_MEDIUM = 7;
    static constexpr int QUALITY_HIGH = 8;

    /// The last server-list text received.
    std::string configResult;
    /// The stored "languagesaved" read at start (0 when absent).
    int isSavedLanguage = 0;
    /// The sky of the main game: its colour is what the 3D view clears to.
    engine::Material matFXSkyBox;
    /// The start-up camera, removed when the tables are in.
    engine::OptRef<engine::GameObject> camera;
    /// The retry popup is up.
    bool retryPopupShown = false;

    void Awake() override;
    void OnDestroy() override;
    /// Starts the chain; the main game's scene calls it when it starts. (A start-up made on its
    /// own, as the server-list tests make it, only checks the lists it hears of.)
    void Begin();

    /// The title screen's language choice was made: "languagesaved" = 1.
    void SaveLanguage();
    /// With a language chosen before, the tables load at once; otherwise the title screen asks.
    void InitDatabase();
    /// The table loader's progress; at 100 the rest of the start-up runs (once).
    void OnInitProgress(int percent);
    /// Handler of `X_Client::onConfig`: keeps the text and starts its check.
    void OnConfig(const std::string& text);
    /// The retry button: fetches the list again and lets time run again.
    void CheckConfig();
    /// Parses the list's fields into the client's server records (deferred steps). An invalid
    /// port fetches the list again and leaves the previous records.
    engine::Routine GetIPFromDNS(std::vector<std::string> fields);
    /// The client could not fetch the list: the retry popup, without freezing time (the client
    /// fetches again by itself).
    void ShowRetryPopup();
    /// A developer operation: one time sync. Debug builds only.
    void Test();

    /// The graphics level for a first run by system memory in MB: 0 up to 1024, 1 up to 2048,
    /// else 2; `quality` gets the matching engine quality level.
    static int GraphicsLevelFor(int memoryMb, int& quality);

private:
    engine::Routine StartChain();
    engine::Routine InitRoutine();
    engine::Routine CheckConfigResult();
    engine::Routine RetryPopupSteps();
    void OpenRetryPopup();
    void RetryFromBack();
    void OnLabelsReady();
    static void SendOnce(const char* key);
    bool tablesReady = false;
};
ENGINE_FIELDS(Initializer, configResult, matFXSkyBox, camera)
ENGINE_METHODS(Initializer, CheckConfig)
