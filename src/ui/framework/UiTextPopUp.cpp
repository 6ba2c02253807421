/*
 * Passes the given text straight to the label, which must be bound.
 */
#include "ui/framework/UiTextPopUp.h"

#include "engine/ui/Text.h"

void UiTextPopUp::SetLabelContent(std::string content) { lblText->SetText(std::move(content)); }
