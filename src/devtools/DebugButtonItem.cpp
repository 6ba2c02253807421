/*
 * Fills in one debug button; a repeated call replaces the label but adds another click handler.
 */
#include "devtools/DebugButtonItem.h"
#if VEXMAR_DEV_TOOLS
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void DebugButtonItem::SetBtn(std::string label, engine::Action<> onClick) {
    text->SetText(std::move(label));
    btn->onClick.Add(onClick);
}
#endif
