/*
 * Formats the energy text and passes a new energy value on to the header and the game controller.
 */
#include "data/P_User.h"

#include "control/GameManager.h"
#include "data/B_UI.h"
#include "engine/core/GameObject.h"
#include "engine/io/JsonRecord.h"
#include "engine/ui/Text.h"
#include "foundation/Util.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"

std::string P_User::EnergyText(int value) {
    return server::Util::GetFormattedString(value < ENERGY_MAX ? B_UIs::normalEnergy : B_UIs::greenEnergy, value);
}

void P_User::SetEnergy(int value) {
    e = value;
    // 99 ticks, 100 and 120 do not. EnergyText splits at the same bound, so bar and colour agree.
    const bool ticking = value < ENERGY_MAX;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        if (const engine::Ref<UiHeader> header = ui->GetHeaderUI()) {
            if (const engine::Ref<engine::GameObject> bar = header->GetTimerBar()) bar->SetActive(ticking);
            if (const engine::Ref<engine::Text> label = header->GetAmountEnergy()) label->SetText(EnergyText(value));
        }
    }
    // Kept outside the header block so that the flag follows the energy even without a header.
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->energyTicking = ticking;
}

P_INSPECTOR_DEFINE(P_User)
