#pragma once
#include <string>
#include <vector>

#include "data/B_Server.h"
#include "engine/core/AssetName.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
}
class ServerSelectBtn;

/// The pop-up in which the player chooses the game-server region before connecting: one button
/// per region of the server list, coloured by status, pressable when the region is up. A region
/// chosen before is chosen again by itself once the list has arrived. The screen manager shows it.
class ServerSelect : public engine::Component {
public:
    static constexpr engine::Color COLOR_NONE{0, 0, 0, 1};
    static constexpr engine::Color COLOR_UP{0, 1, 0, 1};
    static constexpr engine::Color COLOR_DOWN{1, 0, 0, 1};
    static constexpr engine::Color COLOR_MAINTENANCE{1, 0.92f, 0.016f, 1};
    static constexpr engine::Color COLOR_OTHER{1, 1, 1, 1};

    /// The panel that is animated.
    engine::Ref<engine::RectTransform> frame;
    /// Shown while the server list is still empty.
    engine::Ref<engine::GameObject> loadingGetServer;
    /// Where the region buttons go.
    engine::Ref<engine::RectTransform> parentBtn;
    /// One region button (its root carries a `ServerSelectBtn`).
    engine::TemplateName buttonTemplate;

    /// The regions of the client's server list at the last listing.
    std::vector<B_Server> serverList;
    std::vector<engine::Ref<engine::GameObject>> buttons;
    std::vector<engine::Ref<ServerSelectBtn>> btnScript;

    /// The selection that listed the servers last: the one every region button answers to.
    static engine::Ref<ServerSelect> GetInstance();

    /// Opens the pop-up and lists the servers (or waits for the list).
    void Show();
    /// Closes the pop-up with its animation; an inactive pop-up stays inactive.
    void Hide();
    /// (Re)builds the buttons from the client's server list, then picks a stored region; while
    /// the list is empty, shows the busy indicator and looks again every second.
    void GetServer();
    /// Chooses the region `name`: when it is listed and up, sets its port, works out its
    /// address, remembers it and reconnects (steps hosted by the screen manager, so they go on
    /// while the pop-up is closed); otherwise forgets the stored region and shows the pop-up.
    void ConnectX(std::string name);
    /// The first listed region called exactly `name`, or null.
    const B_Server* GetServerNamebyName(const std::string& name) const;
    /// The header's name for a port ("EAST ASIA", "AMERICA", else "SEA"); `fallback` while
    /// nothing is listed.
    std::string GetServerNamebyPort(int port, const std::string& fallback) const;

    static engine::Color StatusColor(B_Server::SERVER_STATUS status);
    static bool CanPress(B_Server::SERVER_STATUS status);
    /// The port of a region name: East Asia and America have their own, every other name SEA's.
    static int PortOf(const std::string& name);

private:
    static void SetInstance(ServerSelect& selection);
    bool ListServers();
    engine::Routine WaitForServers();
    engine::Routine HideLater();
    static engine::Routine ChoiceSteps(std::string name);
};
ENGINE_FIELDS(ServerSelect, frame, loadingGetServer, parentBtn, buttonTemplate)
ENGINE_METHODS(ServerSelect, Show, Hide)
