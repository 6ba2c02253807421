#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class Initializer;

/// The title screen, shown first and in front while the tables and the screens load. This part
/// holds what the screen manager and the web view use: the progress bar, the status line at the
/// top, the line at the bottom (found by its object name when the screen first starts), the
/// version line, the terms buttons that the page load switches, and the end of the screen load
/// (`ShowEula`). The language picker, the terms panel and the login start join it with the title
/// screen's own work.
class UiTitleScreen : public engine::Component {
public:
    static constexpr const char* SAVEDEULA = "eulasaved";
    /// The bottom line's object name, which doubles as its label key.
    static constexpr const char* BOTTOM_LABEL_NAME = "lbl_rediziv_all_rights_reserved";

    engine::OptRef<engine::Image> loadingBarFill;
    engine::OptRef<engine::GameObject> eula;
    engine::OptRef<engine::GameObject> loadedButton;
    engine::OptRef<engine::GameObject> unloadedButton;
    engine::OptRef<engine::Text> versionLabel;
    engine::OptRef<engine::Text> topLabel;
    /// True while the connection time-out must not run.
    bool hasConnection = false;
    /// 1 once the terms count as accepted.
    int isSavedEula = 0;
    engine::OptRef<engine::Text> bottomLabel;
    /// The start-up that waits for the language choice; set by `SetInitializer`.
    engine::OptRef<Initializer> initializer;
    /// The language picker is asked for (the picker itself joins with the title screen's work).
    bool languageShown = false;

    /// The first start: the version line, the bottom line looked up by name, the agree button's
    /// place-holder and the stored acceptance.
    void Awake() override;

    void Show();
    void Hide();
    bool IsShown() const;
    void SetTopLabel(std::string text);
    void SetBottomLabel(std::string text);
    std::string GetTopLabelName() const;
    std::string GetBottomLabelName() const;
    /// The arena preview is ready: the screen manager re-binds its render targets (no effect).
    void ArenaPreviewLoaded();
    /// Makes the terms-accept button usable.
    void EnableButtonEeula();
    /// The end of the screen load: the terms count as accepted, the device back key does nothing
    /// and game control's terms flag is set.
    void ShowEula();

    void SetInitializer(engine::Ref<Initializer> start) { initializer = start; }
    /// With `isShow`: a device language of English, Indonesian, Japanese or Korean is chosen at
    /// once; any other waits for the player's pick. Without: the picker goes.
    void ShowLanguage(bool isShow);
    /// The language picked (0 to 10): stored when it changed, the start-up told, the tables
    /// loaded in it. A second pick of the same start-up changes nothing more.
    void SelectLanguage(int setTo);
};
ENGINE_FIELDS(UiTitleScreen, loadingBarFill, eula, loadedButton, unloadedButton, versionLabel, topLabel, bottomLabel)
ENGINE_METHODS(UiTitleScreen, EnableButtonEeula)
