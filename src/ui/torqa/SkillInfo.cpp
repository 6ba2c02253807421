/*
 * Writes a skill into its row and switches the row between open and locked; a tap closes the row's
 * own description box or asks the detail screen to open one by the row's number.
 */
#include "ui/torqa/SkillInfo.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/torqa/TorqaScreenHelpers.h"
#include "ui/torqa/UiManageTorqaInfo.h"

using torqaui::Alive;
using torqaui::SetShown;

void SkillInfo::SetData(std::string name, std::string description, std::optional<std::string> icon, int cd) {
    battlescreens::SetText(skillName, std::move(name));
    battlescreens::SetText(skillDescription, std::move(description));
    if (Alive(skillIcon)) {
        // Without a picture the old sprite stays and is only greyed.
        if (icon) skillIcon->sprite = *icon;
        skillIcon->color = icon ? engine::Color::White() : LOCKED_TINT;
    }
    battlescreens::SetText(coolDown, "CD: " + std::to_string(cd) + "s");
    SetShown(lockIcon, !icon);
    battlescreens::SetText(lockedText, "");
}

// Belongs after SetData, which sets the tint and the lock icon by the picture alone and clears the
// lock text.
void SkillInfo::SetDataLocked(std::string, std::string description, bool locked) {
    if (Alive(skillIcon)) skillIcon->color = locked ? LOCKED_TINT : engine::Color::White();
    SetShown(lockIcon, locked);
    battlescreens::SetText(lockedText, locked ? std::move(description) : std::string());
}

void SkillInfo::ToggleDescription() {
    PlayScreenSound(SFX::button);
    if (Alive(descriptionBox) && descriptionBox->ActiveSelf()) descriptionBox->SetActive(false);
    else if (Alive(manageTorqaInfo)) manageTorqaInfo->ShowSkillDesc(skillCount);
}
