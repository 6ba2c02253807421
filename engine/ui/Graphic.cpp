/*
 * Looks up a graphic's rectangle and canvas afresh on each call, so nothing goes stale after
 * reparenting.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::Rect() const { return ComponentCast<RectTransform>(&GetTransform()); }

Ref<Canvas> Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

} // namespace engine
