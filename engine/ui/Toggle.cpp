/*
 * Runs on/off controls and the groups that keep them exclusive. Clicks, the setters and direct
 * writes noticed by CheckExternalChange all end in Toggle::Set, which brings the group
 * registration up to date, lets the group refuse the change or switch the others off, then updates
 * the graphic and fires the event. notifiedValue holds the value last accounted for, and a
 * difference from isOn reveals a direct write.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

std::uint32_t Toggle::HandledEvents() const { return Selectable::HandledEvents() | POINTER_CLICK; }

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::SyncGroup() {
    // Ids are compared, so an unchanged group costs nothing. While the toggle is disabled,
    // registeredGroup stays empty and a later call tries again.
    if (group.Id() == registeredGroup.Id()) return;
    if (ToggleGroup* old = registeredGroup.Get()) old->UnregisterToggle(*this);
    registeredGroup = {};
    if (ToggleGroup* g = group.Get(); g && IsActiveAndEnabled()) {
        g->RegisterToggle(*this);
        registeredGroup = Ref<ToggleGroup>(g);
    }
}

void Toggle::Set(bool value, bool notify) {
    SyncGroup();
    ToggleGroup* g = group.Get();
    // A group that must keep one on does not let its last toggle go off.
    if (!value && isOn && g && g->IsActiveAndEnabled() && !g->allowSwitchOff) {
        bool othersOn = false;
        for (const auto& t : g->ActiveToggles())
            if (t.Get() != this) othersOn = true;
        if (!othersOn) return;
    }
    // After a direct write of true, SetIsOn(true) finds isOn already equal, but notifiedValue is
    // still false, so the event fires all the same.
    const bool changed = isOn != value || notifiedValue != value;
    isOn = value;
    // The others go off, with their events, before this toggle's own event.
    if (isOn && g && g->IsActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (!changed) return;
    // Stored before the event, so a listener that sets the toggle again is compared with the value
    // being reported.
    notifiedValue = isOn;
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetCrossFadeAlpha(isOn ? 1.0f : 0.0f);
}

void Toggle::SetGroup(Ref<ToggleGroup> newGroup) {
    group = newGroup;
    SyncGroup();
    if (ToggleGroup* g = registeredGroup.Get(); g && isOn) g->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    notifiedValue = isOn;
    // Emptied so that SyncGroup does not return early on equal ids and skip the registration.
    registeredGroup = {};
    SyncGroup();
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = registeredGroup.Get()) g->UnregisterToggle(*this);
    registeredGroup = {};
    Selectable::OnDisable();
}

void Toggle::Start() {
    SyncGroup();
    notifiedValue = isOn;
    initialized = true;
    if (ToggleGroup* g = registeredGroup.Get(); g && isOn) g->NotifyToggleOn(*this, false);
    ShowGraphic();
}

void Toggle::CheckExternalChange() {
    if (!initialized) {
        notifiedValue = isOn;
        ShowGraphic();
        return;
    }
    if (isOn != notifiedValue) {
        const bool value = isOn;
        // Puts the old value back so that Set sees an ordinary change and the group's rule
        // applies: writing false to the only toggle on is refused, and isOn ends up true again.
        isOn = notifiedValue;
        Set(value, true);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn; });
}

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
    std::vector<Ref<Toggle>> out;
    for (const auto& t : toggles)
        if (t && t->isOn) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    allowSwitchOff = true;
    // Walks a copy, since listeners run by Set may register or unregister toggles.
    for (const auto& t : std::vector<Ref<Toggle>>(toggles))
        if (Toggle* toggle = t.Get()) toggle->Set(false, sendCallback);
    allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (const auto& t : std::vector<Ref<Toggle>>(toggles)) {
        Toggle* other = t.Get();
        if (!other || other == &toggle || !other->isOn) continue;
        const bool old = allowSwitchOff;
        // Lifted only around this call; otherwise Set could refuse to turn the other one off.
        allowSwitchOff = true;
        other->Set(false, sendCallback);
        allowSwitchOff = old;
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    const Ref<Toggle> r(toggle);
    if (std::find(toggles.begin(), toggles.end(), r) == toggles.end()) toggles.push_back(r);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    const Ref<Toggle> r(toggle);
    std::erase(toggles, r);
}

void ToggleGroup::EnsureValidState() {
    // Dropping dead handles first is what allows front() to be dereferenced below.
    std::erase_if(toggles, [](const Ref<Toggle>& t) { return !t; });
    if (allowSwitchOff || toggles.empty()) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        toggles.front()->SetIsOn(true);
    } else if (on.size() > 1) {
        NotifyToggleOn(*on.front());
    }
}

void ToggleGroup::Start() {
    // Toggles below that name this group but were enabled before it was set join now.
    for (const auto& t : GetGameObject().GetComponentsInChildren<Toggle>(true))
        if (t->group.Get() == this && t->IsActiveAndEnabled()) RegisterToggle(*t);
    EnsureValidState();
}

} // namespace engine
