/*
 * Turns a label key into display text and passes it to a setter. The overloads without a table
 * find the running game's labels, or an empty table, and forward to those that take one; without a
 * running engine the setter is not called.
 */
#include "data/UiUtil.h"

#include <algorithm>

#include "data/B_UI.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"

namespace {
/// The loaded labels; `none` (empty) while the tables' holder does not exist yet. Null
/// without a running engine.
B_UIs* RunningLabels(B_UIs& none) {
    if (!engine::Engine::Current()) return nullptr;
    DatabaseTables* tables = X_DatabaseManager::RunningTables();
    return tables ? &tables->uis : &none;
}
} // namespace

std::string UiUtil::LabelText(std::string_view content) {
    std::string text = ReplaceEscapedLineBreaks(content);
    std::erase(text, '\0');
    return text;
}

void UiUtil::SetupLabel(B_UIs& labels, std::string_view labelKey, const SetText& setText) {
    if (!setText) return;
    const std::string answer = labels.GetContentByName(labelKey);
    // Only this variant keeps the old text; USetupLabel passes an empty answer on and so can blank
    // the element.
    if (answer.empty()) return;
    setText(LabelText(answer));
}

void UiUtil::USetupLabel(B_UIs& labels, std::string_view labelKey, const SetText& setText) {
    if (!setText) return;
    setText(LabelText(labels.GetContentByName(labelKey)));
}

void UiUtil::SetupLabel(std::string_view labelKey, const SetText& setText) {
    // Declared here because RunningLabels may return its address.
    B_UIs none;
    if (B_UIs* labels = RunningLabels(none)) SetupLabel(*labels, labelKey, setText);
}

void UiUtil::USetupLabel(std::string_view labelKey, const SetText& setText) {
    B_UIs none;
    if (B_UIs* labels = RunningLabels(none)) USetupLabel(*labels, labelKey, setText);
}
