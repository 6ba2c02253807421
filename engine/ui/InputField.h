#pragma once
#include <string>

#include "engine/core/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

/// A text entry field. Tapping it gives it the input focus; typed text is checked against the
/// content type, cut to `characterLimit` (UTF-16 units, never inside a character; 0 means no
/// limit) and shown in `textComponent` literally (masked for passwords and PINs), with a blinking
/// caret. `onValueChanged` fires on every change of the text, `onEndEdit` when editing ends
/// (Return in a single-line field, focus moving elsewhere, the back key), `onSubmit` on Return.
class InputField : public Selectable {
public:
    enum class ContentType {
        STANDARD, AUTOCORRECTED, INTEGER_NUMBER, DECIMAL_NUMBER, ALPHANUMERIC, NAME, EMAIL_ADDRESS, PASSWORD, PIN,
    };
    enum class LineType { SINGLE_LINE, MULTI_LINE_SUBMIT, MULTI_LINE_NEWLINE };

    std::string text;
    int characterLimit = 0;
    ContentType contentType = ContentType::STANDARD;
    LineType lineType = LineType::SINGLE_LINE;
    std::string asteriskChar = "*";
    OptRef<Text> textComponent;
    OptRef<Graphic> placeholder;
    float caretBlinkRate = 0.85f;
    Color caretColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
    bool readOnly = false;
    TimeMode updateMode = TimeMode::AUTO;
    PersistentEvent<std::string> onValueChanged;
    PersistentEvent<std::string> onEndEdit;
    PersistentEvent<std::string> onSubmit;

    /// Replaces the text (checked and cut like typing) and fires onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool IsFocused() const { return focused; }
    /// Gives the field the input focus (as a tap does).
    void ActivateInputField();
    /// Ends editing: onEndEdit fires and the focus goes.
    void DeactivateInputField();
    /// Caret position in bytes into `text`.
    std::size_t CaretPosition() const { return caret; }
    void SetCaretPosition(std::size_t bytes);
    /// Whether the caret is drawn now (focused and in the visible half of its blink).
    bool CaretVisible() const;
    /// The text as the label shows it (masked for passwords).
    std::string DisplayText() const;
    bool IsMasked() const { return contentType == ContentType::PASSWORD || contentType == ContentType::PIN; }

    std::uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEventData&) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void Update() override;

private:
    /// `insert` with the characters the content type refuses left out, cut to the limit.
    std::string Filter(const std::string& current, std::size_t at, std::string_view insert) const;
    void Insert(std::string_view typed);
    void Backspace();
    void DeleteForward();
    void Submit();
    void Changed(bool notify);
    void Refresh();

    bool focused = false;
    std::size_t caret = 0;
    double blinkStart = 0.0;
    std::string shownText;
    bool shownPlaceholder = false;
    bool refreshed = false;
};
ENGINE_ENUM(InputField::ContentType, STANDARD, AUTOCORRECTED, INTEGER_NUMBER, DECIMAL_NUMBER, ALPHANUMERIC, NAME,
            EMAIL_ADDRESS, PASSWORD, PIN)
ENGINE_ENUM(InputField::LineType, SINGLE_LINE, MULTI_LINE_SUBMIT, MULTI_LINE_NEWLINE)
ENGINE_FIELDS_INHERIT(InputField, Selectable, text, characterLimit, contentType, lineType, asteriskChar, textComponent,
                      placeholder, caretBlinkRate, caretColor, readOnly, updateMode, onValueChanged, onEndEdit, onSubmit)

ENGINE_METHODS(InputField, SetText, ActivateInputField, DeactivateInputField)

} // namespace engine
