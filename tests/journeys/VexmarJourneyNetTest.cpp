// Vexmar as a person starts it: from the hub on a fresh data folder to the title screen, its load
// bar and the server list the devserver's front serves.
#include <gtest/gtest.h>

#include "JourneyTest.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* TITLE = "UIManager/Canvas/TitleScreen";
constexpr const char* SERVERS = "UIManager/Canvas/SelectServer/Frame/List";

class VexmarJourneyNetTest : public journeys::JourneyTest {};

TEST_F(VexmarJourneyNetTest, AFreshStartShowsTheTitleItsLoadBarAndTheServerList) {
    Record("hub");
    ASSERT_TRUE(TapWhenShown("GameSelection/MenuGame/Vexmar"));
    ASSERT_TRUE(Until([&] { return Shown(TITLE) && Shown(std::string(TITLE) + "/Bar/Fill"); })) << Ui().VisibleTree();
    EXPECT_EQ(TextAt(std::string(TITLE) + "/Logo"), "VEXMAR");
    Record("title-and-load-bar");

    // The front's server list: SEA up, the other two regions listed but not to be chosen.
    ASSERT_TRUE(Until([&] { return Shown(std::string(SERVERS) + "/SelectServerButton[2]"); }, 30)) << Ui().VisibleTree();
    Record("server-list");
    const struct {
        const char* region;
        bool open;
    } regions[] = {{"SEA", true}, {"East Asia", false}, {"America", false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(regions[i].region);
        const std::string row = std::string(SERVERS) + "/SelectServerButton[" + std::to_string(i) + "]";
        EXPECT_EQ(TextAt(row + "/Name"), regions[i].region);
        const engine::Ref<engine::Button> button = Ui().Find(row)->GetComponent<engine::Button>();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->IsInteractable(), regions[i].open) << "only an open region takes a tap";
    }
}

} // namespace
