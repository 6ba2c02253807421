#pragma once
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine

/// The one shared message and confirmation popup: a title (or none), a message, up to three
/// buttons (Yes, No, close), and a loading mode in which a spinner and a text stand in for the
/// message for a while. Every subsystem opens it through `UIManager::ShowMessagePopUp`. Texts
/// that come from the server are shown with rich text off (`plainText`).
class UiMessagePopup : public engine::Component {
public:
    static constexpr const char* SPINNER_SPRITE = "loading_torqa_";
    static constexpr int SPINNER_FRAMES = 6;
    static constexpr float SPINNER_FPS = 30;
    /// Seconds after opening until the device back key may close the popup.
    static constexpr double CLICK_DELAY = 0.4;

    engine::Ref<engine::RectTransform> frame;
    engine::Ref<engine::GameObject> frameHaveTitle;
    engine::Ref<engine::GameObject> frameDontHaveTitle;
    engine::Ref<engine::Text> lblMessageTitle;
    engine::Ref<engine::Text> lblMessageHaveTitle;
    engine::Ref<engine::Text> lblMessageDontHaveTitle;
    engine::Ref<engine::Text> lblYes;
    engine::Ref<engine::Text> lblNo;
    engine::Ref<engine::Text> lblLoading;
    engine::Ref<engine::GameObject> buttons;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Image> loadingIcon;
    engine::Ref<engine::GameObject> messageFrame;
    engine::Ref<engine::Button> buttonYes;
    engine::Ref<engine::Button> buttonNo;
    engine::Ref<engine::Button> buttonClose;
    /// The spinner's frames; the six "loading_torqa_" sprites when the template gives none.
    std::vector<engine::SpriteName> loadingIconSprite;
    /// The Yes action given to `SetData` (despite the name it runs on Yes).
    engine::Action<> OnBtnBackClicked;

    /// The first enabling: the spinner's frames, played without end.
    void Awake() override;

    /// Fills and opens the popup. An empty title picks the layout without one; an empty Yes or No
    /// text hides that button; in loading mode the spinner and `textLoading` (when not empty) show
    /// for `timerLoading` seconds, then the message (`showMessageAfterLoading`) or nothing. With
    /// `plainText` the title and message show tags as typed.
    void SetData(std::string messageTitle, std::string message, std::string textYes, std::string textNo,
                 engine::Action<> callback, bool hasBtnClose, bool useLoading, float timerLoading,
                 std::string textLoading, bool showMessageAfterLoading, bool isCantBackByDevice,
                 bool plainText = false);
    /// Opens the popup over every screen with its opening animation.
    void Show(bool isCantBackDevices);
    /// Closes it with its closing animation, then restores the back action and the dimmer.
    void Hide();
    /// Removes the dimmer and deactivates the popup at once.
    void ForceHide();
    void YesButton();
    void NoButton();
    void BackButton();
    void RestartGame();
    bool IsShown() const;

private:
    engine::Routine ClickDelay(bool isCantBackDevices);
    engine::Routine LoadingCountdown(float timerLoading, bool showMessageAfterLoading);
    engine::Routine WriteNoAgain(std::string caption);
    engine::Routine Closing();
    void ShowMessagePart(bool message);
    engine::RoutineHandle closing;
};
ENGINE_FIELDS(UiMessagePopup, frame, frameHaveTitle, frameDontHaveTitle, lblMessageTitle, lblMessageHaveTitle,
              lblMessageDontHaveTitle, lblYes, lblNo, lblLoading, buttons, loading, loadingIcon, messageFrame, buttonYes,
              buttonNo, buttonClose, loadingIconSprite)
ENGINE_METHODS(UiMessagePopup, YesButton, NoButton, BackButton, RestartGame, Hide)
