/*
 * Works out the screen shape of a trigger area and tests two of them for overlap. A positive
 * radius makes the area a circle; otherwise it is a box taken from size, else from the
 * RectTransform, else a bare point. ScreenBounds feeds the coarse search for pairs and Overlaps
 * decides exactly. Enabling joins the current UiSystem and disabling leaves it.
 */
#include "engine/ui/TriggerArea2D.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace engine {

Rect TriggerArea2D::ScreenBox() const {
    auto* rt = dynamic_cast<const RectTransform*>(&GetTransform());
    if (size.x > 0.0f && size.y > 0.0f) {
        const glm::mat4 m = GetTransform().LocalToWorldMatrix();
        // Starts inside out so that the first corner sets both limits. A turned box gives the
        // upright box around its corners: 2 by 2 at 45 degrees becomes about 2.83 by 2.83.
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (glm::vec2 c : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)}) {
            const glm::vec2 p(m * glm::vec4(offset + c * size, 0.0f, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    if (rt) {
        Rect r = rt->GetScreenRect();
        const glm::vec3 scale = rt->GetLossyScale();
        r.x += offset.x * scale.x;
        r.y += offset.y * scale.y;
        return r;
    }
    const glm::vec2 p(GetTransform().GetPosition());
    return {p.x, p.y, 0.0f, 0.0f};
}

glm::vec2 TriggerArea2D::ScreenCenter() const {
    const glm::vec2 local = offset;
    return glm::vec2(GetTransform().LocalToWorldMatrix() * glm::vec4(local, 0.0f, 1.0f));
}

float TriggerArea2D::ScreenRadius() const {
    const glm::vec3 s = GetTransform().GetLossyScale();
    // The larger axis wins, so the shape stays a circle: radius 10 under scale (2, 3) gives 30.
    return radius * std::max(std::abs(s.x), std::abs(s.y));
}

Rect TriggerArea2D::ScreenBounds() const {
    if (radius > 0.0f) {
        const glm::vec2 c = ScreenCenter();
        const float r = ScreenRadius();
        return {c.x - r, c.y - r, 2.0f * r, 2.0f * r};
    }
    Rect box = ScreenBox();
    // A rectangle of negative size still overlaps as its normal form does.
    if (box.width < 0.0f) {
        // The left edge moves before the sign flips: x 10 with width -4 becomes x 6 with width 4.
        box.x += box.width;
        box.width = -box.width;
    }
    if (box.height < 0.0f) {
        box.y += box.height;
        box.height = -box.height;
    }
    return box;
}

bool TriggerArea2D::Overlaps(const TriggerArea2D& other) const {
    const bool circle = radius > 0.0f;
    const bool otherCircle = other.radius > 0.0f;
    if (circle && otherCircle) {
        const float r = ScreenRadius() + other.ScreenRadius();
        const glm::vec2 d = ScreenCenter() - other.ScreenCenter();
        // Squared lengths avoid a root. The test is strict, so radii 3 and 2 with centres 5 apart
        // (25 < 25) only touch and do not overlap.
        return glm::dot(d, d) < r * r;
    }
    if (circle || otherCircle) {
        const TriggerArea2D& c = circle ? *this : other;
        const TriggerArea2D& b = circle ? other : *this;
        const Rect box = b.ScreenBox();
        const glm::vec2 center = c.ScreenCenter();
        // The point of the box closest to the centre; a centre inside the box is its own nearest
        // point, so the distance is zero.
        const glm::vec2 nearest = glm::clamp(center, box.Min(), box.Max());
        const glm::vec2 d = center - nearest;
        return glm::dot(d, d) < c.ScreenRadius() * c.ScreenRadius();
    }
    return ScreenBox().Overlaps(other.ScreenBox());
}

void TriggerArea2D::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Track(*this);
}

void TriggerArea2D::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Untrack(*this);
}

} // namespace engine
