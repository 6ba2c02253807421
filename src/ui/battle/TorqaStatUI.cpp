#include "ui/battle/TorqaStatUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

float Fraction(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

} // namespace

void TorqaStatUI::HideHp() {
    if (lblHP) lblHP->SetText(NO_HP);
}

void TorqaStatUI::SetHp(int hp) {
    if (lblHP) lblHP->SetText(std::to_string(hp));
}

void TorqaStatUI::UpdateHealth(float ratio) { ForceUpdateHealth(ratio); }

void TorqaStatUI::ForceUpdateHealth(float ratio) {
    if (healthFill) healthFill->fillAmount = Fraction(ratio);
}

void TorqaStatUI::UpdateCharge(float charge) {
    const float fraction = Fraction(charge);
    if (chargeFill) chargeFill->fillAmount = fraction;
    if (lblCharge) lblCharge->SetText(std::to_string(static_cast<int>(std::lround(fraction * 100.0f))) + "%");
}

void TorqaStatUI::RefreshFillAmountAndText() {
    ForceUpdateHealth(1.0f);
    UpdateCharge(1.0f);
}
