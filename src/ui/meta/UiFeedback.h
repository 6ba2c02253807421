#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class RectTransform;
} // namespace engine

/// The feedback widget: a robot button with a speech balloon opens a form over the dimmer; its
/// text goes to the operators as a feedback request, and a thank-you panel follows. The form and
/// the panel move under the screen manager's canvas when the widget is first enabled.
class UiFeedback : public engine::Component {
public:
    engine::OptRef<engine::Button> btnVovozuv;
    engine::OptRef<engine::GameObject> balloonFeedback;
    engine::OptRef<engine::Button> btnSubmit, btnOK, btnClose;
    engine::OptRef<engine::InputField> contentFeedback;
    engine::OptRef<engine::GameObject> menuFeedback;
    engine::OptRef<engine::RectTransform> frameMenuFeedBack;
    engine::OptRef<engine::GameObject> popupFeedback;
    engine::OptRef<engine::RectTransform> framePopUpFeedBack;

    void OnEnable() override;
    void ClickBtnVovozuv();
    /// Sends the text. Not connected, nothing goes out: the form keeps the text and the player
    /// is asked to check the connection.
    void ClickBtnSubmit();
    void ClickBtnOK();
    void ClickBtnClose();
    /// The submit button takes taps only while there is text.
    void SetBtnSubmit(std::string text);

private:
    void Close();
    engine::Routine HideLater();
    bool setUp = false;
};
ENGINE_FIELDS(UiFeedback, btnVovozuv, balloonFeedback, btnSubmit, btnOK, btnClose, contentFeedback, menuFeedback,
              frameMenuFeedBack, popupFeedback, framePopUpFeedBack)
ENGINE_METHODS(UiFeedback, ClickBtnVovozuv, ClickBtnSubmit, ClickBtnOK, ClickBtnClose)
