#pragma once
#include <vector>

#include "data/N_Social.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The server broadcast bar. This part holds its position, which the views set, and the queue of
/// messages; showing them one at a time joins it with the bar's own work.
class UiBroadcast : public engine::Component {
public:
    std::vector<N_Chat> queue;

    /// Puts the bar at local position (posX, posY).
    void SetPosition(int posY, int posX);
    void DisplayMessage(const N_Chat& chat) { queue.push_back(chat); }
};
