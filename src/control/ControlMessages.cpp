/*
 * Turns label keys into display text and shows message pop-ups with it, coping with managers that
 * do not exist yet.
 */
#include "control/ControlMessages.h"

#include "data/DataManager.h"
#include "ui/framework/UIManager.h"

std::string ControlLabel(const std::string& key) {
    if (key.empty()) return {};
    const engine::Ref<DataManager> data = DataManager::Instance();
    // Without a data manager the key itself stands in as the text.
    return data ? data->GetLabel(key) : key;
}

std::string ControlLabel(const std::string& key, const std::string& fallback) {
    std::string text = ControlLabel(key);
    // Getting the key back counts as no label, so the fallback is used.
    return text.empty() || text == key ? fallback : text;
}

void ShowControlMessage(const std::string& titleKey, const std::string& text, const std::string& yesKey,
                        engine::Action<> onYes, bool plainText, bool isCantBackByDevice, bool withDimmer) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // Without a screen manager the message is dropped and `onYes` is not called.
    if (!ui) return;
    ui->ShowMessagePopUp(ControlLabel(titleKey), text, ControlLabel(yesKey), "", onYes, false, withDimmer, 1, false, "",
                         true, isCantBackByDevice, plainText);
}
