#include "arena/UIResult.h"

#include "arena/LabelNumber.h"

namespace arena {

void UIResult::SetCurrentPlayerLevel(int level) { WriteNumber(labelCurrentLevel, level); }
void UIResult::SetNextPlayerLevel(int level) { WriteNumber(labelNextLevel, level); }
void UIResult::SetBit(int bit) { WriteNumber(labelBit, bit); }
void UIResult::SetCrystal(int crystal) { WriteNumber(labelCrystal, crystal); }

} // namespace arena
