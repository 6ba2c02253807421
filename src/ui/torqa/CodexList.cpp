/*
 * Drives one cell of the codex strip, from its lock and equipped marks to its growth under the
 * centre. SetData leaves the cell locked and unequipped, so SetHaveThisCodex and SetEquipped have
 * to come after it. The trigger callbacks hooked up in Awake then resize the cell and report it to
 * the selection screen, while a click asks that screen to move to it.
 */
#include "ui/torqa/CodexList.h"

#include "engine/anim/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TriggerArea2D.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/torqa/TorqaScreenHelpers.h"
#include "ui/torqa/UISelectCodex.h"

using torqaui::Alive;
using torqaui::SetShown;

namespace {

/// The engine's grey at half strength, as a locked icon shows.
constexpr engine::Color LOCKED_ICON{0.5f, 0.5f, 0.5f, 0.5f};

// A resize still running is ended first, so that a quick enter and exit do not both drive the
// size. The new one starts at `from`, whatever size the cell had reached.
void Resize(const engine::Component& cell, float from, float to) {
    const engine::Ref<engine::RectTransform> rect = cell.GetGameObject().GetComponent<engine::RectTransform>();
    if (!Alive(rect)) return;
    engine::Tweens::Kill(*rect);
    engine::Tweens::Size(rect, glm::vec2(to), CodexList::RESIZE_SECONDS).From(glm::vec2(from)).SetEase(engine::Ease::IN_QUAD);
}

} // namespace

void CodexList::Awake() {
    if (!Alive(triggerArea)) return;
    triggerArea->onEnter.Add(*this, &CodexList::OnCentreEnter);
    triggerArea->onExit.Add(*this, &CodexList::OnCentreExit);
}

void CodexList::SetData(std::string codexId, engine::Ref<UISelectCodex> screen) {
    id = std::move(codexId);
    uiSelectCodex = screen;
    battlescreens::SetSprite(iconCodex, id);
    SetLocked();
    SetShown(equippedIcon, false);
}

void CodexList::SetHaveThisCodex(int position) {
    index = position;
    haveThisCodex = true;
    SetShown(lockIcon, false);
    if (Alive(iconCodex)) iconCodex->color = engine::Color::White();
}

void CodexList::SetLocked() {
    index = 0;
    haveThisCodex = false;
    SetShown(lockIcon, true);
    if (Alive(iconCodex)) iconCodex->color = LOCKED_ICON;
}

void CodexList::SetEquipped(bool equipped) { SetShown(equippedIcon, equipped); }

// The mark's active state is the only record of being equipped; a cell without the mark counts as
// not equipped.
bool CodexList::IsEquipped() const { return Alive(equippedIcon) && equippedIcon->ActiveSelf(); }

void CodexList::ClickCodex() {
    PlayScreenSound(SFX::button);
    if (Alive(uiSelectCodex)) uiSelectCodex->ToCodexPosition(engine::Ref<CodexList>(this));
}

// With no screen or no centre trigger set, every area passes as the centre.
bool CodexList::IsCentre(const engine::Ref<engine::TriggerArea2D>& other) const {
    // Neighbouring cells may brush each other's areas while they grow: only the centre counts.
    return !Alive(uiSelectCodex) || !uiSelectCodex->centerTrigger || other == engine::Ref<engine::TriggerArea2D>(uiSelectCodex->centerTrigger);
}

void CodexList::OnCentreEnter(engine::Ref<engine::TriggerArea2D> other) {
    if (!IsCentre(other)) return;
    Resize(*this, REST_SIZE, IsEquipped() ? REST_SIZE : FOCUS_SIZE);
    // A locked cell reports index 0, so the index alone does not prove ownership; the cell goes
    // along and can be asked.
    if (Alive(uiSelectCodex)) uiSelectCodex->SetData(id, index, engine::Ref<CodexList>(this));
}

void CodexList::OnCentreExit(engine::Ref<engine::TriggerArea2D> other) {
    if (IsCentre(other)) Resize(*this, FOCUS_SIZE, REST_SIZE);
}
