/*
 * Turns pointer and selection events into one of five states and shows that state on a graphic as
 * a tint or a swapped sprite. The event handlers just set flags; CurrentState ranks them on
 * demand, and ApplyTransition, run per frame for tracked controls, draws the result. Enabling
 * registers the control with the UiSystem, and disabling removes it and restores the normal look.
 * Interactability is asked for so often that the list of canvas groups above the control is
 * cached.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    const Transform* root = &GetTransform();
    while (root->ParentPtr()) root = root->ParentPtr();
    // Both parts of the key are needed: after a move to another tree, the new root's version
    // number could happen to equal the old one.
    if (groupsRoot != root->GetRefId() || groupsVersion != root->HierarchyVersion()) {
        groupsAbove.clear();
        int depth = 0;
        for (const Transform* t = &GetTransform(); t; t = t->ParentPtr(), ++depth) {
            for (Component* c : t->GetGameObject().Components()) {
                auto* group = ComponentCast<CanvasGroup>(c);
                if (group && !group->IsDestroyed() && group->IsEnabled()) groupsAbove.push_back({Ref<CanvasGroup>(group), depth});
            }
        }
        groupsRoot = root->GetRefId();
        groupsVersion = root->HierarchyVersion();
    }
    // A group that ignores the groups above it ends the walk after its own object's groups.
    int stopAt = -1;
    // The list runs from this object (depth 0) upward. The groups' own flags are read here and not
    // cached, so changing them takes effect without a rebuild. With an ignoring group at depth 2,
    // other groups at depth 2 still count and the walk stops at depth 3.
    for (const GroupAbove& entry : groupsAbove) {
        if (stopAt >= 0 && entry.depth > stopAt) break;
        const CanvasGroup* group = entry.group.Get();
        if (!group) continue;
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) stopAt = entry.depth;
    }
    return true;
}

// The order of the tests is the priority: a control both pressed and hovered is PRESSED, and a
// selected one stays SELECTED under the pointer.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::DISABLED;
    if (pressed) return State::PRESSED;
    if (selected) return State::SELECTED;
    if (hovered) return State::HIGHLIGHTED;
    return State::NORMAL;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>().Get();
}

std::uint32_t Selectable::HandledEvents() const { return POINTER_ENTER | POINTER_EXIT | POINTER_DOWN | POINTER_UP; }

void Selectable::OnPointerEnter(PointerEventData&) { hovered = true; }
// Leaves `pressed` alone, so a control held down keeps its PRESSED state when the pointer slides
// off.
void Selectable::OnPointerExit(PointerEventData&) { hovered = false; }
void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed = true;
}
// Clears without asking IsInteractable, so a control disabled while held does not stay pressed.
void Selectable::OnPointerUp(PointerEventData&) { pressed = false; }
void Selectable::OnSelect() { selected = true; }
void Selectable::OnDeselect() { selected = false; }

void Selectable::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Track(*this);
}

// Untracked controls get no more per-frame updates, so the look is refreshed here by hand, after
// the flags are cleared. `selected` is kept.
void Selectable::OnDisable() {
    hovered = pressed = false;
    if (UiSystem* ui = UiSystem::Current()) ui->Untrack(*this);
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    // An inactive or disabled component shows as NORMAL; the DISABLED look is for one that is
    // running but not interactable.
    const State state = IsActiveAndEnabled() ? CurrentState() : State::NORMAL;
    if (transition == Transition::COLOR_TINT) {
        Color tint = colors.normalColor;
        switch (state) {
        case State::NORMAL: tint = colors.normalColor; break;
        case State::HIGHLIGHTED: tint = colors.highlightedColor; break;
        case State::PRESSED: tint = colors.pressedColor; break;
        case State::SELECTED: tint = colors.selectedColor; break;
        case State::DISABLED: tint = colors.disabledColor; break;
        }
        const float m = colors.colorMultiplier;
        // The multiplier scales alpha too: the default disabled alpha of 0.5 with a multiplier of
        // 2 gives 1.
        g->SetTransitionTint(Color(tint.r * m, tint.g * m, tint.b * m, tint.a * m));
    } else {
        // Removes a tint left over from COLOR_TINT when the mode is changed at run time.
        g->SetTransitionTint(Color::White());
    }
    if (transition == Transition::SPRITE_SWAP) {
        if (auto* image = ComponentCast<Image>(g)) {
            // Saved just before the first swap. Saving again while swapped, say from highlighted
            // to pressed, would store the highlighted sprite as the base and lose the real one.
            if (!swapped) baseSprite = image->sprite;
            const SpriteName* want = nullptr;
            if (state == State::PRESSED && !pressedSprite.empty()) want = &pressedSprite;
            else if (state == State::HIGHLIGHTED && !highlightedSprite.empty()) want = &highlightedSprite;
            else if (state == State::DISABLED && !disabledSprite.empty()) want = &disabledSprite;
            // SELECTED has no sprite of its own, and a state whose sprite name is empty counts as
            // having none; both fall back to the base sprite.
            if (want) {
                image->sprite = *want;
                swapped = true;
            } else if (swapped) {
                image->sprite = baseSprite;
                swapped = false;
            }
        }
    }
}

} // namespace engine
