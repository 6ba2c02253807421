/*
 * When it starts, sets a label to italic with fixed letter spacing, using its own object's Text if
 * none is given.
 */
#include "ui/framework/UITextStyleSettings.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void UITextStyleSettings::Start() {
    if (!label) label = GetGameObject().GetComponent<engine::Text>();
    if (!label) return;
    label->fontStyle = engine::Text::FontStyle::ITALIC;
    label->characterSpacing = CHARACTER_SPACING;
}
