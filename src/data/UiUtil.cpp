#include "data/UiUtil.h"

#include <algorithm>

#include "data/B_UI.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "net/X_Client.h"

namespace {
B_UIs* RunningLabels() {
    if (!engine::Engine::Current()) return nullptr;
    const engine::Ref<X_DatabaseManager> db = X_Client::DatabaseManager();
    return db ? &db->tables.uis : nullptr;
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
    if (answer.empty()) return;
    setText(LabelText(answer));
}

void UiUtil::USetupLabel(B_UIs& labels, std::string_view labelKey, const SetText& setText) {
    if (!setText) return;
    setText(LabelText(labels.GetContentByName(labelKey)));
}

void UiUtil::SetupLabel(std::string_view labelKey, const SetText& setText) {
    if (B_UIs* labels = RunningLabels()) SetupLabel(*labels, labelKey, setText);
}

void UiUtil::USetupLabel(std::string_view labelKey, const SetText& setText) {
    if (B_UIs* labels = RunningLabels()) USetupLabel(*labels, labelKey, setText);
}
