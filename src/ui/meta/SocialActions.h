#pragma once
#include <string>

#include "engine/core/Ref.h"

class UiNotification;

/// Steps that the social screen's rows and the profile popup share.
namespace socialactions {

/// Opens the chat popup, then 0.1 s later (a step run by the screen manager, so that it ends
/// even when the opener closes meanwhile) the private chat with that user id.
void OpenPrivateChat(int userId);

/// Asks the server for a player's profile: the profile popup opens when the answer arrives.
/// Nothing for an empty nickname or "SYSTEM". `darkDimmer` darkens the screen behind it.
void InspectPlayer(const std::string& nickname, bool darkDimmer);

/// The avatar number a player record carries as text ("ain"); 0 for text that is not a plain
/// number, so a bad record shows the first avatar.
int AvatarNumber(const std::string& text);

/// True while the profile popup is shown; the social screen ignores its own updates then.
bool IsProfileOpen();

/// The toast bar of the top bar, when there is one.
engine::Ref<UiNotification> NotificationBar();

} // namespace socialactions
