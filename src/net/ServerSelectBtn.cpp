/*
 * Fills one region button with its name, light colour and pressable state, and hands a press on to
 * the region selection by the stored name.
 */
#include "net/ServerSelectBtn.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/ServerSelect.h"
#include "services/AudioManager.h"

void ServerSelectBtn::Awake() { buttonConn->onClick.Add(*this, &ServerSelectBtn::OnPressed); }

void ServerSelectBtn::SetButton(std::string name, engine::Color color, bool canPress) {
    serverName = std::move(name);
    status->color = color;
    nameServer->SetText(serverName);
    buttonConn->interactable = canPress;
    // Only this path touches the enabled state: with canPress false the button stops being
    // interactable but stays enabled or disabled as it was.
    if (canPress) buttonConn->SetEnabled(true);
}

void ServerSelectBtn::PlaySfxButton() {
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(SFX::button);
}

void ServerSelectBtn::OnPressed() {
    // The selection that listed the servers last answers every button.
    if (const engine::Ref<ServerSelect> selection = ServerSelect::GetInstance()) selection->ConnectX(serverName);
}
