/*
 * Edits a line or block of text from keyboard input and mirrors it into a label and a placeholder.
 * Typed and assigned text both pass through Filter; accepted edits then reach Changed, which
 * redraws through Refresh before listeners run. Update does the per-frame work and reads keys only
 * while the field is focused. Focus and UiSystem selection are kept in step, each able to start
 * the other. The caret is a byte offset into the UTF-8 text, moved by the stops that TextEngine
 * reports.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/graphics/TextEngine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

std::string Encode(char32_t c) { return text::EncodeUtf8(std::u32string_view(&c, 1)); }

bool IsAsciiLetterOrDigit(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9'); }

/// The code point ending just before `at`, or 0.
char32_t Before(const std::string& s, std::size_t at) {
    // Only the bytes before `at` are decoded, so `at` must lie on a character boundary.
    const std::u32string cps = text::DecodeUtf8(std::string_view(s).substr(0, at));
    return cps.empty() ? 0 : cps.back();
}

} // namespace

std::uint32_t InputField::HandledEvents() const { return Selectable::HandledEvents() | POINTER_CLICK; }

std::string InputField::Filter(const std::string& current, std::size_t at, std::string_view insert) const {
    // Each accepted piece goes into this working copy, so later characters are judged against
    // earlier ones. Inserting "1.2.3" into an empty DECIMAL_NUMBER field yields "1.23", because
    // the second point finds the first.
    std::string result = current;
    std::size_t pos = at;
    std::string accepted;
    for (char32_t c : text::DecodeUtf8(insert)) {
        if (c < 0x20 && !(c == U'\n' && lineType == LineType::MULTI_LINE_NEWLINE)) continue;
        if (c == 0x7F) continue;
        const char32_t prev = Before(result, pos);
        bool ok = true;
        switch (contentType) {
        case ContentType::INTEGER_NUMBER:
        case ContentType::PIN:
            // A minus is taken only at the very start and only once: with the caret at 0, typing
            // "-5" before "7" gives "-57".
            ok = (c >= U'0' && c <= U'9') || (c == U'-' && pos == 0 && result.find('-') == std::string::npos);
            break;
        case ContentType::DECIMAL_NUMBER:
            ok = (c >= U'0' && c <= U'9') || (c == U'-' && pos == 0 && result.find('-') == std::string::npos) ||
                 (c == U'.' && result.find('.') == std::string::npos);
            break;
        case ContentType::ALPHANUMERIC: ok = IsAsciiLetterOrDigit(c); break;
        case ContentType::NAME:
            if (text::IsLetter(c)) {
                // Words start with a capital, the rest in lower case.
                const bool wordStart = pos == 0 || prev == U' ';
                const std::string s = Encode(c);
                // Overwriting c means the changed case is what gets encoded and measured below.
                // "o'NEIL" becomes "O'neil", since an apostrophe does not start a new word.
                c = text::DecodeUtf8(wordStart ? text::ToUpper(s) : text::ToLower(s)).front();
            } else if (c == U' ' || c == U'\'') {
                ok = pos > 0 && prev != U' ' && prev != U'\'';
            } else {
                ok = false;
            }
            break;
        case ContentType::EMAIL_ADDRESS:
            ok = IsAsciiLetterOrDigit(c) || std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos ||
                 (c == U'@' && result.find('@') == std::string::npos) || (c == U'.' && pos > 0 && prev != U'.');
            break;
        default: break;
        }
        if (!ok) continue;
        const std::string piece = Encode(c);
        // This ends the whole loop, not just this character. With a limit of 3 and "ab" present,
        // an emoji of two UTF-16 units would make 4, so it and everything after it are dropped.
        if (characterLimit > 0 && text::Utf16Length(result) + text::Utf16Length(piece) > static_cast<std::size_t>(characterLimit))
            break;
        result.insert(pos, piece);
        pos += piece.size();
        accepted += piece;
    }
    return accepted;
}

void InputField::SetText(std::string value) {
    const std::string before = text;
    SetTextWithoutNotify(std::move(value));
    // The comparison uses the filtered result, so assigning "12a" to an INTEGER_NUMBER field
    // holding "12" fires nothing.
    if (text != before) onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(std::string value) {
    // Filtering starts from an empty string because the value replaces the old text, whose length
    // must not count towards the limit.
    text = Filter("", 0, value);
    if (caret > text.size()) caret = text.size();
    Refresh();
}

void InputField::SetCaretPosition(std::size_t bytes) {
    // Snaps down to a caret stop so that edits never split a character: with stops 0, 1 and 3,
    // asking for 2 gives 1. A position past the end gives the last stop.
    const auto stops = TextEngine::CaretStops(text);
    std::size_t best = 0;
    for (std::size_t s : stops)
        if (s <= bytes) best = s;
    caret = best;
    blinkStart = Time::UnscaledTime();
}

void InputField::Insert(std::string_view typed) {
    if (readOnly) return;
    const std::string accepted = Filter(text, caret, typed);
    // When every character is refused, nothing changes and no event fires.
    if (accepted.empty()) return;
    text.insert(caret, accepted);
    caret += accepted.size();
    Changed(true);
}

void InputField::Backspace() {
    if (readOnly || caret == 0) return;
    // Finds the last stop before the caret and removes the bytes between: with stops 0, 1 and 3
    // and the caret at 3, bytes 1 and 2 go together.
    const auto stops = TextEngine::CaretStops(text);
    std::size_t prev = 0;
    for (std::size_t s : stops)
        if (s < caret) prev = s;
    text.erase(prev, caret - prev);
    caret = prev;
    Changed(true);
}

void InputField::DeleteForward() {
    if (readOnly || caret >= text.size()) return;
    for (std::size_t s : TextEngine::CaretStops(text)) {
        // The first stop past the caret ends the character to remove; the caret itself stays put.
        if (s > caret) {
            text.erase(caret, s - caret);
            Changed(true);
            return;
        }
    }
}

void InputField::Changed(bool notify) {
    // Restarting the blink keeps the caret visible right after an edit.
    blinkStart = Time::UnscaledTime();
    Refresh();
    if (notify) onValueChanged.Invoke(text);
}

std::string InputField::DisplayText() const {
    if (!IsMasked()) return text;
    std::string out;
    // Stops include both ends of the text, so there is one more stop than there are steps. A
    // two-byte "é" therefore shows one mask string, not two.
    const std::size_t n = TextEngine::CaretStops(text).size() - 1;
    for (std::size_t i = 0; i < n; ++i) out += asteriskChar;
    return out;
}

void InputField::Refresh() {
    if (Text* label = textComponent.Get()) {
        // Typed text is shown as typed: tags in it are not applied.
        label->supportRichText = false;
        const std::string shown = DisplayText();
        // Refresh runs every frame, so the label is written only when its string differs or a full
        // refresh is due.
        if (!refreshed || shown != shownText) label->text = shown;
        shownText = shown;
    }
    if (Graphic* p = placeholder.Get()) {
        const bool show = text.empty();
        if (!refreshed || show != shownPlaceholder) p->SetEnabled(show);
        shownPlaceholder = show;
    }
    refreshed = true;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (UiSystem* ui = UiSystem::Current(); ui && ui->CurrentSelected() != GameObjectRef())
        ui->SetSelected(GameObjectRef());
    // OnSelect also leads here, so a field already focused must keep its caret where it is.
    if (focused) return;
    focused = true;
    caret = text.size();
    blinkStart = Time::UnscaledTime();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the selection is dropped, because OnDeselect calls this method again; the
    // check above then stops onEndEdit from firing twice.
    focused = false;
    if (UiSystem* ui = UiSystem::Current(); ui && ui->CurrentSelected() == GameObjectRef()) ui->SetSelected({});
    onEndEdit.Invoke(text);
}

void InputField::Submit() {
    // Submit listeners run before onEndEdit, while the field is still focused.
    onSubmit.Invoke(text);
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // The text field can be set directly, bypassing the filter, so it is checked here without
    // notifying.
    text = Filter("", 0, text);
    refreshed = false;
    Refresh();
}

bool InputField::CaretVisible() const {
    if (!focused) return false;
    if (caretBlinkRate <= 0.0f) return true;
    // A rate of 0.85 gives a period of about 1.18 seconds, with the caret shown for the first
    // 0.59.
    const double period = 1.0 / caretBlinkRate;
    const double now = UiSystem::ResolveMode(*this, updateMode) == UpdateMode::SCALED ? Time::TimeSinceStart()
                                                                                      : Time::UnscaledTime();
    return std::fmod(std::max(0.0, now - blinkStart), period) < period * 0.5;
}

void InputField::Update() {
    // Runs even without focus, so direct changes to `text` still reach the label.
    Refresh();
    if (!focused) return;
    // A field that is disabled during editing gives up its focus and reports the end of the edit.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const Input& input = Engine::Current()->GetInput();
    for (char32_t c : text::DecodeUtf8(input.InputString())) {
        if (c == U'\n' || c == U'\r') {
            if (lineType == LineType::MULTI_LINE_NEWLINE) Insert("\n");
            else {
                Submit();
                // Submitting ends the edit, so the remaining characters and keys of this frame are
                // ignored.
                return;
            }
        } else {
            Insert(Encode(c));
        }
    }
    if (input.GetKeyDown(KeyCode::RETURN)) {
        if (lineType == LineType::MULTI_LINE_NEWLINE) Insert("\n");
        else {
            Submit();
            return;
        }
    }
    if (input.GetKeyDown(KeyCode::BACKSPACE)) Backspace();
    if (input.GetKeyDown(KeyCode::DELETE)) DeleteForward();
    // Taken after typing and deleting, since both shift the byte offsets.
    const auto stops = TextEngine::CaretStops(text);
    if (input.GetKeyDown(KeyCode::LEFT_ARROW)) {
        // Searching backwards makes the first match the nearest stop to the left.
        for (auto it = stops.rbegin(); it != stops.rend(); ++it)
            if (*it < caret) {
                SetCaretPosition(*it);
                break;
            }
    }
    if (input.GetKeyDown(KeyCode::RIGHT_ARROW)) {
        for (std::size_t s : stops)
            if (s > caret) {
                SetCaretPosition(s);
                break;
            }
    }
    if (input.GetKeyDown(KeyCode::HOME)) SetCaretPosition(0);
    if (input.GetKeyDown(KeyCode::END)) SetCaretPosition(text.size());
}

} // namespace engine
