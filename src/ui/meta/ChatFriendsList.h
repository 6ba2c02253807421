#pragma once
#include <vector>

#include "data/N_Social.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The friend list inside the chat popup. This part holds the online states game control hands
/// it after each friend answer; the rows join it with the list's own work.
class ChatFriendsList : public engine::Component {
public:
    std::vector<N_Social> onlineStates;
    void RefreshStatusOnline(const std::vector<N_Social>& players) { onlineStates = players; }
};
