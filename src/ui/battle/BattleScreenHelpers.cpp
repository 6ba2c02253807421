/*
 * Gives the battle screens stateless free functions that fetch any shared singleton anew at each
 * call and cope when it, or the object they act on, is absent. Text and sprite lookups then fall
 * back to the key or an empty string, while the others skip the work. ShowOverCanvas and
 * PutBackUnder work as a pair: the first lifts a popup out of its screen, and the second needs
 * that same screen to return it.
 */
#include "ui/battle/BattleScreenHelpers.h"

#include "data/DataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SceneSingleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/PlatformScript.h"
#include "services/ResourceManager.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UiRateUsPopup.h"

namespace battlescreens {

void ShowBanner(bool shown) {
    const engine::Ref<PlatformScript> platform = FindSingleton<PlatformScript>();
    if (!platform) return;
    // The false here is an argument of the platform call, not a request to hide; hiding is the
    // else branch.
    if (shown) platform->ShowBanner(false);
    else platform->HideBanner();
}

std::string Label(std::string_view key) {
    const engine::Ref<DataManager> data = FindSingleton<DataManager>();
    return data ? data->GetLabel(key) : std::string(key);
}

void ShowOverCanvas(const engine::Ref<engine::GameObject>& popup) {
    if (!popup) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // Without a canvas the popup keeps its present parent but is still raised among its siblings
    // and shown.
    if (ui && ui->canvas) popup->GetTransform().SetParent(engine::Ref<engine::Transform>(ui->canvas->GetTransform()), false);
    popup->GetTransform().SetAsLastSibling();
    popup->SetActive(true);
}

void PutBackUnder(const engine::Ref<engine::GameObject>& popup, const engine::GameObject& screen) {
    if (!popup) return;
    popup->GetTransform().SetParent(engine::Ref<engine::Transform>(screen.GetTransform()), false);
    popup->GetTransform().SetAsLastSibling();
    popup->SetActive(false);
}

void SetBackActions(engine::Action<> back, bool rateUsFirst) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->SetBtnBackCallback(back);
    const engine::Ref<UiRateUsPopup> rateUs = ui->GetRateUs();
    // The choice is made once, at this call: if the rate-us popup opens or closes later, device
    // back changes only when an action is set again. Top-bar back gets the plain action either
    // way.
    if (rateUsFirst && rateUs && rateUs->IsShown()) ui->SetBackButtonDevice(engine::Action<>(*rateUs, &UiRateUsPopup::NotNowButton));
    else ui->SetBackButtonDevice(back);
}

std::string SpriteOf(std::string_view name) {
    const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
    const std::optional<std::string> sprite = resources ? resources->GetSprite(name) : std::nullopt;
    return sprite ? *sprite : std::string();
}

void SetSprite(const engine::Ref<engine::Image>& image, std::string_view name) {
    if (!image) return;
    image->sprite = SpriteOf(name);
    // An image without a picture would draw as a plain block of its colour.
    image->SetEnabled(!image->sprite.Str().empty());
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SlideIn(const engine::Ref<engine::RectTransform>& button, glm::vec2 from, glm::vec2 to) {
    if (!button) return;
    // A move still running from an earlier call would compete with the new one for the same
    // position.
    engine::Tweens::Kill(*button);
    button->anchoredPosition = from;
    engine::Tweens::MoveAnchored(button, to, 0.1f).From(from);
}

} // namespace battlescreens
