#pragma once
// Row widgets of the quest and achievement panels, made from the panel's row template under its
// list; included by their sources only.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"

namespace arena {

/// Makes or removes widgets until there are `count`; false (with a warning) when a row cannot be
/// made from `rowTemplate`.
template <class Widget>
bool MatchRowCount(std::vector<engine::Ref<Widget>>& widgets, std::size_t count, const std::string& rowTemplate,
                   const engine::OptRef<engine::Transform>& parent) {
    while (widgets.size() > count) {
        if (widgets.back()) engine::Destroy(widgets.back()->GetGameObject());
        widgets.pop_back();
    }
    if (widgets.size() == count) return true;
    const std::shared_ptr<const engine::Template> tpl = engine::Resources::Load(rowTemplate);
    while (widgets.size() < count) {
        const engine::Ref<engine::GameObject> made =
            tpl ? engine::Instantiate(tpl, parent ? engine::Ref<engine::Transform>(parent) : engine::Ref<engine::Transform>()) : nullptr;
        const engine::Ref<Widget> widget = made ? made->GetComponent<Widget>() : nullptr;
        if (!widget) {
            if (made) engine::Destroy(*made);
            engine::LogWarning("arena rewards: no row can be made from \"" + rowTemplate + "\"");
            return false;
        }
        made->GetTransform().SetAsLastSibling();
        widgets.push_back(widget);
    }
    return true;
}

} // namespace arena
