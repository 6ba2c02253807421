/*
 * Derives rectangles and positions from anchors, pivot, anchored position and size delta. GetRect
 * asks the parent for its rectangle, and so on up the chain, so a change higher up shows at once
 * without any cache. The local position does lag behind: SyncLocalPosition has to run before the
 * world corners and screen tests reflect changed fields.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Gives an empty reference when there is no current engine, so callers must check the result.
Ref<GameObject> RectTransform::CreateObject(std::string name, Ref<Transform> parent) {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    return GameObject::Create(std::move(name), parent, engine->GetTypes().Get<RectTransform>());
}

// Without a RectTransform as parent the size is zero, so anchors add nothing and the size delta is
// the whole size.
Rect RectTransform::ParentRect() const {
    if (auto* p = ComponentCast<RectTransform>(ParentPtr())) return p->GetRect();
    return {};
}

Rect RectTransform::GetRect() const {
    const Rect parent = ParentRect();
    // In a parent 800 wide, anchors 0 to 1 with a size delta of -20 give 780; a pivot of 0.5 then
    // puts the left edge at -390.
    const glm::vec2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The point in the parent's space from which the anchored position is measured. With spread
// anchors, the pivot picks the point between them.
glm::vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const glm::vec2 anchorAtPivot = anchorMin + (anchorMax - anchorMin) * pivot;
    return parent.Min() + parent.Size() * anchorAtPivot;
}

glm::vec2 RectTransform::GetOffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
glm::vec2 RectTransform::GetOffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }

void RectTransform::SetOffsetMin(glm::vec2 value) {
    const glm::vec2 offset = value - GetOffsetMin();
    sizeDelta -= offset;
    // The size shrinks by the offset, and moving the pivot by (1 - pivot) of it cancels that at
    // the upper right corner.
    anchoredPosition += offset * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - GetOffsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const float parentSize = ParentRect().Size()[i];
    // The result holds for the parent's present size; with spread anchors a later resize of the
    // parent changes it again.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::TOP || edge == Edge::BOTTOM) ? 1 : 0;
    const bool end = edge == Edge::TOP || edge == Edge::RIGHT;
    const float anchor = end ? 1.0f : 0.0f;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    // Positions are y up and relative to the edge, so insets from the top or right are negative:
    // inset 10, size 40 and pivot 0.5 at the top give -30.
    anchoredPosition[axis] = end ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
}

void RectTransform::SyncLocalPosition() {
    const glm::vec2 reference = AnchorReference();
    // A localPosition written since the last sync (by code or by a world-position setter) moves
    // the anchored position; otherwise the anchored position rules.
    if (!std::isnan(syncedLocal.x) && (localPosition.x != syncedLocal.x || localPosition.y != syncedLocal.y)) {
        anchoredPosition = glm::vec2(localPosition) - reference;
    }
    // Depth is not part of the layout and is kept as it was.
    const glm::vec3 wanted(reference + anchoredPosition, localPosition.z);
    if (wanted != localPosition) {
        localPosition = wanted;
        MarkChanged();
    }
    // Recorded last, so the next call does not mistake this method's own write for an outside
    // change.
    syncedLocal = localPosition;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const glm::mat4 m = LocalToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

Rect RectTransform::GetScreenRect() const {
    const auto corners = GetWorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
    const glm::vec4 local = WorldToLocalMatrix() * glm::vec4(screenPoint, 0.0f, 1.0f);
    return {local.x, local.y};
}

// Tests in local space, where the rectangle is still axis-aligned; points on the border count as
// inside.
bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    return GetRect().Contains(ScreenToLocal(screenPoint));
}

} // namespace engine
