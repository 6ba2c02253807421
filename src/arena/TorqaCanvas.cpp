/*
 * Writes a top's name and colour to its label, and does nothing without one.
 */
#include "arena/TorqaCanvas.h"

#include "engine/ui/Text.h"

namespace arena {

void TorqaCanvas::SetData(const std::string& participantName, engine::Color color) {
    if (!labelPlayerName) return;
    labelPlayerName->text = participantName;
    labelPlayerName->color = color;
}

} // namespace arena
