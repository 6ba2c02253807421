#pragma once
#include <vector>

#include "data/N_Social.h"
#include "engine/core/Component.h"

/// The social screen. This part holds what other parts read: the players to whom this player
/// sent a friend request.
class UiSocialMenu : public engine::Component {
public:
    std::vector<N_Social> playersRequested;
};
