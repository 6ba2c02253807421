#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine
class Initializer;
class WebViewPanel;

/// The first screen of the main game, in front of everything while the tables and the screens
/// load: version, progress bar, status line, bottom line, the language picker, the terms panel
/// with its page, and the start of the login with its connection time-out. The screen manager
/// creates and shows it first and hides it when the player enters the game.
class UiTitleScreen : public engine::Component {
public:
    static constexpr const char* SAVEDEULA = "eulasaved";
    /// The bottom line's object name, which doubles as its label key.
    static constexpr const char* BOTTOM_LABEL_NAME = "lbl_rediziv_all_rights_reserved";
    /// Seconds after the first start until the agree button is usable without the page.
    static constexpr double AGREE_FALLBACK_SECONDS = 5;
    static constexpr double ACCEPT_DELAY = 0.3;
    /// The time-out: a first wait, then one count a second, a retry every `RETRY_EVERY` counts while
    /// the client is not connected, the count shown from `SHOW_COUNT_FROM`, the restart message at
    /// `GIVE_UP_COUNT`.
    static constexpr double TIME_OUT_FIRST_WAIT = 3;
    static constexpr int RETRY_EVERY = 15;
    static constexpr int SHOW_COUNT_FROM = 5;
    static constexpr int GIVE_UP_COUNT = 60;

    engine::OptRef<engine::Image> loadingBarFill;
    engine::OptRef<engine::GameObject> eula;
    engine::OptRef<engine::RectTransform> frameEula;
    engine::OptRef<engine::RectTransform> backGroundWebView;
    engine::OptRef<WebViewPanel> webView;
    engine::OptRef<engine::GameObject> loadedButton;
    engine::OptRef<engine::GameObject> unloadedButton;
    engine::OptRef<engine::Text> versionLabel;
    engine::OptRef<engine::Text> topLabel;
    engine::OptRef<engine::RectTransform> dimmerLanguage;
    engine::OptRef<engine::RectTransform> languageFrame;
    /// Set by the template; nothing of the screen moves it.
    engine::OptRef<engine::ScrollRect> scrollLanguageSelect;
    /// The start-up that waits for the language choice; set by `SetInitializer`.
    engine::OptRef<Initializer> initializer;
    /// True while the time-out must not run: from the first start until `StartAccept`, and again
    /// once game control reached the login choice or a platform login.
    bool hasConnection = false;
    /// 1 once the terms count as accepted.
    int isSavedEula = 0;
    engine::OptRef<engine::Text> bottomLabel;
    /// The login was started (by Agree or by the end of the screen load); it starts once.
    bool acceptStarted = false;

    /// The first start: the version line, the bottom line looked up by name, the agree button's
    /// place-holder, the stored acceptance and the agree button's fallback.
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

    void SetInitializer(engine::Ref<Initializer> start) { initializer = start; }
    /// With `isShow`: a device language of English, Indonesian, Japanese or Korean is chosen at
    /// once; any other opens the picker. Without: the picker closes.
    void ShowLanguage(bool isShow);
    /// The language picked (0 to 10): stored when it changed, then the tables load in it. A value
    /// out of range changes no language and still loads the tables.
    void SelectLanguage(int setTo);
    /// The language dimmer goes off half a second later.
    void HideLanguage();
    void LoadWebView();
    void StartLoadWebView();
    /// Makes the agree button usable.
    void EnableButtonEeula();
    /// The terms panel's agree: the terms are stored as accepted and the login starts.
    void Agree();
    /// The terms panel's disagree: the app quits.
    void Disagree();
    /// The end of the screen load: the terms count as accepted and the login starts, unless the
    /// player's agree started it already.
    void ShowEula();
    void PlaySFXBtnOK();
    void PlaySFXBtnBack();
    /// The login start: the terms panel goes, game control checks the account, the time-out runs.
    engine::Routine StartAccept();
    /// The connection time-out: retries while the game-server client is not connected and, when
    /// the screen is still up after a minute, asks the player to restart the game.
    engine::Routine TimeOut();

private:
    void BeginAccept();
    engine::Routine EnableAgreeLater();
    engine::Routine HideLanguageLater();
    engine::Routine LoadWebViewLater();
};
ENGINE_FIELDS(UiTitleScreen, loadingBarFill, eula, frameEula, backGroundWebView, webView, loadedButton, unloadedButton,
              versionLabel, topLabel, dimmerLanguage, languageFrame, scrollLanguageSelect, bottomLabel)
ENGINE_METHODS(UiTitleScreen, SelectLanguage, EnableButtonEeula, Agree, Disagree, LoadWebView, StartLoadWebView,
               PlaySFXBtnOK, PlaySFXBtnBack)
