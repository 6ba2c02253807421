#pragma once
#include <functional>
#include <string>
#include <string_view>

struct B_UIs;

/// Fills screen texts from the label table. A text element is reached through the function that
/// sets its text; an empty function stands for an element that does not exist.
class UiUtil {
public:
    using SetText = std::function<void(const std::string&)>;

    /// Rich-text labels: the element's text becomes the label `labelKey` (its key when it has no
    /// row); a row with empty content leaves the text the template gave.
    static void SetupLabel(std::string_view labelKey, const SetText& setText);
    static void SetupLabel(B_UIs& labels, std::string_view labelKey, const SetText& setText);

    /// Basic texts: the element's text becomes the looked-up answer, whatever it is, when the
    /// tables hold a label collection.
    static void USetupLabel(std::string_view labelKey, const SetText& setText);
    static void USetupLabel(B_UIs& labels, std::string_view labelKey, const SetText& setText);

    /// Table text as a label shows it: line breaks in place, and without the U+0000 units the
    /// Hindi fix-up leaves in stored text.
    static std::string LabelText(std::string_view content);
};
