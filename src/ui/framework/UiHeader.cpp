#include "ui/framework/UiHeader.h"

#include "engine/ui/Text.h"

void UiHeader::SetServerName(std::string name) {
    serverName = std::move(name);
    if (!serverName.empty() && lblServerName) lblServerName->SetText(serverName);
}
