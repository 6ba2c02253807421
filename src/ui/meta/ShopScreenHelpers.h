#pragma once
// Small steps the shop, its popups and the rate-us popup share.
#include <optional>
#include <string>

#include "engine/core/AssetName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"

namespace engine {
class Image;
class Text;
class Transform;
} // namespace engine
class UIManager;

namespace shopui {

/// The device back action a popup hands back when it closes: the home screen's back check while
/// home is shown, else the top bar's back action.
void HandBackAfterPopup(UIManager& ui);

/// A new cell of `cellTemplate` under `parent`, inactive; null (the template's own error logged
/// by the resource layer) when the template or its component is missing.
template <class T>
engine::Ref<T> MakeCell(const engine::TemplateName& cellTemplate, engine::Ref<engine::Transform> parent) {
    if (cellTemplate.empty()) return {};
    const auto tpl = engine::Resources::Load(cellTemplate.Str());
    if (!tpl) return {};
    const engine::Ref<engine::GameObject> made = engine::Instantiate(tpl, parent, false);
    return made ? made->GetComponent<T>() : engine::Ref<T>();
}

/// The amount of a currency (Bit, Crystal, battle token) the player holds; none for other items.
std::optional<int> HeldCurrency(const std::string& currency);
/// Takes a price off a currency the player holds.
void SpendCurrency(const std::string& currency, int price);

void SetText(const engine::OptRef<engine::Text>& label, const std::string& text);
void SetSprite(const engine::OptRef<engine::Image>& image, const std::string& sprite);
void SetShown(const engine::OptRef<engine::GameObject>& object, bool shown);

} // namespace shopui
