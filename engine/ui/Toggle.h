#pragma once
#include <vector>

#include "engine/core/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

/// An on/off control. `onValueChanged` fires on every change, by a tap or from code (SetIsOn, a
/// toggle group switching it off, or a direct write to `isOn` noticed the next frame). The check
/// mark (`graphic`) shows while on.
class Toggle : public Selectable {
public:
    bool isOn = true;
    OptRef<ToggleGroup> group;
    OptRef<Graphic> graphic;
    PersistentEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    /// Moves the toggle to another group (null: none).
    void SetGroup(Ref<ToggleGroup> newGroup);

    std::uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEventData&) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// Fires for a direct write to `isOn` (the screen system calls it each frame).
    void CheckExternalChange();

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    /// Registers with `group` when it changed since (a group set after enabling).
    void SyncGroup();
    bool notifiedValue = true;
    bool initialized = false;   // values written before Start are the initial state, not changes
    Ref<ToggleGroup> registeredGroup;
};
ENGINE_FIELDS_INHERIT(Toggle, Selectable, isOn, group, graphic, onValueChanged)

/// Keeps at most one of its toggles on (exactly one unless `allowSwitchOff`).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Ref<Toggle>> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    /// Turns the others off because `toggle` went on.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    /// Unless switching off is allowed, one toggle is on: the first that is, or the first one.
    void EnsureValidState();
    void Start() override;

private:
    std::vector<Ref<Toggle>> toggles;
};
ENGINE_FIELDS(ToggleGroup, allowSwitchOff)

ENGINE_METHODS(Toggle, SetIsOn)

} // namespace engine
