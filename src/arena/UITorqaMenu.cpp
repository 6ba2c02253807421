#include "arena/UITorqaMenu.h"

#include "arena/LabelNumber.h"

namespace arena {

void UITorqaMenu::SetBit(int bit) { WriteNumber(labelBit, bit); }
void UITorqaMenu::SetCrystal(int crystal) { WriteNumber(labelCrystal, crystal); }

} // namespace arena
