/*
 * Shows a friend's avatar and nickname, and lets the chosen recipient be read back from the
 * widgets themselves, as no copy of the player is kept.
 */
#include "ui/meta/ItemSelectRecipient.h"

#include "data/N_Social.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ResourceManager.h"

void ItemSelectRecipient::SetData(const N_Social& player) {
    if (imgRecipient) {
        const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
        const std::string name = "a" + player.AvatarIconName();
        imgRecipient->sprite = engine::SpriteName(resources ? resources->GetAvatar(name).value_or(name) : name);
        // The button sits on the avatar's own object, so `GetButtonObject` has nothing to return
        // until `SetData` has run with an image.
        btnObject = imgRecipient->GetGameObject().GetComponent<engine::Button>();
    }
    if (txtNickname) txtNickname->SetText(player.Nickname());
}

// Gives the resolved sprite name, which can differ from the "a" name it was looked up by.
std::string ItemSelectRecipient::GetAvatarSprite() const { return imgRecipient ? imgRecipient->sprite.Str() : std::string(); }

std::string ItemSelectRecipient::GetNickname() const { return txtNickname ? txtNickname->text : std::string(); }
