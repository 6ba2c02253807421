#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/AssetName.h"
#include "engine/ui/Graphic.h"

namespace engine {

class CanvasGroup;

/// Tints of a control's states, multiplied into its target graphic.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1.0f);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color selectedColor = Color(0.96f, 0.96f, 0.96f, 1.0f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float colorMultiplier = 1.0f;
};
ENGINE_FIELDS(ColorBlock, normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier)

/// Base of the controls: interactable or not (also through the CanvasGroups above it), and how its
/// state shows on its target graphic (the graphic on the same object when none is set).
class Selectable : public UIBehaviour {
public:
    enum class Transition { NONE, COLOR_TINT, SPRITE_SWAP };
    enum class State { NORMAL, HIGHLIGHTED, PRESSED, SELECTED, DISABLED };

    bool interactable = true;
    Transition transition = Transition::COLOR_TINT;
    ColorBlock colors;
    OptRef<Graphic> targetGraphic;
    SpriteName highlightedSprite;
    SpriteName pressedSprite;
    SpriteName disabledSprite;

    /// Own flag, active and enabled, and every CanvasGroup above allows interaction.
    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPressed() const { return pressed; }
    Graphic* TargetGraphic() const;

    std::uint32_t HandledEvents() const override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Shows the current state on the target graphic (the screen system calls it each frame).
    void ApplyTransition();

protected:
    Selectable() = default;
    bool hovered = false;
    bool pressed = false;
    bool selected = false;

private:
    SpriteName baseSprite;
    bool swapped = false;
    // The enabled canvas groups on this object and above it (with how far up each sits), looked
    // for again only when the tree's shape changes: controls ask every frame.
    struct GroupAbove {
        Ref<CanvasGroup> group;
        int depth = 0;
    };
    mutable std::vector<GroupAbove> groupsAbove;
    mutable RefId groupsRoot;
    mutable std::uint64_t groupsVersion = 0;
};
ENGINE_ENUM(Selectable::Transition, NONE, COLOR_TINT, SPRITE_SWAP)
ENGINE_FIELDS(Selectable, interactable, transition, colors, targetGraphic, highlightedSprite, pressedSprite,
              disabledSprite)

} // namespace engine
