/*
 * Drives the top bar under a running screen manager and compares the texts, colours, active flags
 * and positions it ends up with against fixed expectations. The fixture loads the dimmer and the
 * bar through coroutines, waits for both and installs a new user record, so tests start from the
 * same header, user and ui. Energy and packs reach the bar through the user data manager and the
 * battery level through the pinned device value. Delayed texts and slides are checked after the
 * test has stepped time forward.
 */
#include "ui/framework/UiHeader.h"

#include <gtest/gtest.h>

#include "ScreenManagerFixture.h"
#include "data/P_Item.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Input.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/torqa/ItemList.h"

namespace {

using engine::Ref;

// Gives every item the same Pack type, so a test that mixes ids shows that the type alone does not
// get an item into the energy chooser. The description is derived from the name: "Small energy"
// becomes "Small energy restores energy."
std::shared_ptr<P_Item> Pack(const std::string& id, const std::string& name, int quantity) {
    auto item = std::make_shared<P_Item>();
    item->id = id;
    item->name = name;
    item->description = name + " restores energy.";
    item->quantity = quantity;
    auto type = std::make_shared<B_ItemType>();
    type->id = static_cast<int>(ItemType::Pack);
    item->type = type;
    return item;
}

/// The top bar made from its template under the screen manager's canvas, with the dimmer; the
/// calendar clock runs seven hours ahead of UTC.
class HeaderTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        // An offset of 420 minutes makes epoch zero read 07:00 am, which the clock rows rely on.
        profile.utcOffsetMinutes = 7 * 60;
        ScreenManagerTest::SetUp();
        ui->StartRoutine(ui->LoadAssetDimmer());
        ui->StartRoutine(ui->LoadAssetHeader());
        // Loading may take several frames. If either object never appears, this fatal assertion
        // leaves SetUp before the header is used, and the test body does not run.
        ASSERT_TRUE(StepUntil([this] { return ui->header && ui->dimmer; }));
        header = ui->header;
        user = UserDataManager::Instance();
        // SetEnergy below writes through GetPuser, so a user record has to be in place first.
        user->UpdateUser(std::make_shared<P_User>());
    }

    void SetEnergy(int energy) { user->GetPuser()->SetEnergy(energy); }

    // The "(none)" result keeps a missing label apart from one whose text is empty.
    std::string Label(const engine::OptRef<engine::Text>& text) const { return text ? text->text : "(none)"; }
    // A null reference counts as inactive, and so does an object below an inactive parent. A false
    // result therefore does not prove that the object's own flag is off.
    static bool Active(const engine::OptRef<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
    bool DimmerShown() const { return ui->dimmer && ui->dimmer->GetGameObject().ActiveInHierarchy(); }

    Ref<UiHeader> header;
    Ref<UserDataManager> user;
};

TEST_F(HeaderTest, TheServerClockShowsLocalTimeAndKeepsItsTextForWhatIsNoTime) {
    // The order of the rows matters, because they all act on the same label. "-3600000" is one
    // hour before the epoch and leaves 06:00 am, which the rejected inputs after it must keep. The
    // last row then shows that the clock still accepts a valid value, here with a leading plus
    // sign. In the row with addHour 2, midnight UTC plus seven plus two hours gives 09:00 am.
    const struct {
        const char* millis;
        int addHour;
        const char* shown;   // the label afterwards
    } rows[] = {
        {"0", 0, "07:00 am"},
        {"43200000", 0, "07:00 pm"},                 // twelve hours
        {"1767225900000", 0, "07:05 am"},            // 2026-01-01 00:05 UTC
        {"1767268800000", 0, "07:00 pm"},            // 12:00 UTC: noon in UTC is 7 pm here
        {"1767243600000", 0, "12:00 pm"},            // 05:00 UTC
        {"1767261600000", 0, "05:00 pm"},
        {"1767225600000", 2, "09:00 am"},            // an extra offset adds hours
        {"-3600000", 0, "06:00 am"},
        {"1.5", 0, "06:00 am"},                      // not a whole number: the clock stays
        {"12abc", 0, "06:00 am"},
        {"", 0, "06:00 am"},
        {" 5", 0, "06:00 am"},
        {"99999999999999999999", 0, "06:00 am"},     // beyond 64 bits
        {"9223372036854775807", 0, "06:00 am"},      // beyond any calendar
        {"+43200000", 0, "07:00 pm"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.millis);
        header->SetTimeServer(r.millis, r.addHour);
        EXPECT_EQ(Label(header->labelTimeServer), r.shown);
    }
}

TEST_F(HeaderTest, EnergyAboveOneHundredShowsInGreen) {
    const struct {
        int energy;
        // One hundred itself stays plain. At 101 the colour tag wraps the amount alone, and the
        // "/100" remains outside it.
        const char* shown;
    } rows[] = {{0, "0/100"}, {99, "99/100"}, {100, "100/100"}, {101, "<color=#00FF56FF>101</color>/100"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.energy);
        SetEnergy(r.energy);
        // The call before this changes the user's record; this one writes the label from it.
        header->SetEnergy();
        EXPECT_EQ(Label(header->lblAmountEnergy), r.shown);
    }
}

TEST_F(HeaderTest, TheBatteryColourChangesAboveAQuarterAndAboveAHalf) {
    // Each limit belongs to the band below it: 0.25 is still red and 0.5 still amber. Both values
    // are exact in binary floating point, so the rows hit the limits precisely.
    const struct {
        float level;
        const char* colour;
    } rows[] = {{0.0f, "#ff0000ff"}, {0.25f, "#ff0000ff"}, {0.26f, "#ffc600ff"}, {0.5f, "#ffc600ff"},
                {0.51f, "#00a0ffff"}, {1.0f, "#00a0ffff"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.level);
        EXPECT_EQ(UiHeader::GetBatteryColor(r.level), *engine::Color::Parse(r.colour));
    }
}

TEST_F(HeaderTest, ShowReadsTheBatteryOnlyWhenTheBarWasHidden) {
    const Ref<engine::Image> battery = header->batteryImage;
    // Remembered before the first Show, so the check holds whatever fill the template carries.
    const float templateFill = battery->fillAmount;
    header->Show();   // a device without a battery: the fill stays as the template has it
    EXPECT_EQ(battery->fillAmount, templateFill);
    header->Hide();
    GetEngine().GetDeviceInfo().PinBatteryLevel(0.25f);
    header->Show();
    EXPECT_EQ(battery->fillAmount, 0.25f);
    EXPECT_EQ(battery->color, *engine::Color::Parse("#ff0000ff"));
    // The new level differs from the displayed 0.25, so a second reading would be noticed. It
    // appears after the next Hide and Show.
    GetEngine().GetDeviceInfo().PinBatteryLevel(0.5f);
    header->Show();
    EXPECT_EQ(battery->fillAmount, 0.25f) << "a shown bar does not read the battery again";
    header->Hide();
    header->Show();
    EXPECT_EQ(battery->fillAmount, 0.5f);
    EXPECT_EQ(battery->color, *engine::Color::Parse("#ffc600ff"));
}

TEST_F(HeaderTest, NoSignalShowsTheIconInTheMiddleColourAndTheLabelInTheGoodOne) {
    header->Show();
    header->SetSignal(0);
    EXPECT_EQ(header->latencyPing, 0);
    EXPECT_TRUE(Active(header->noSignal));
    // With a ping of zero the icon takes the colour for 500, while the label and the effect take
    // the colour for 0.
    EXPECT_EQ(header->signal->color, ui->GetSignalColor(500));
    EXPECT_EQ(header->lblLatency->color, ui->GetSignalColor(0));
    EXPECT_EQ(header->signalFx->startColor, ui->GetSignalColor(0));
    // The marker text proves that the "0" is written during the following step and is not left
    // over from earlier.
    header->lblLatency->SetText("x");
    Step(0.12);
    EXPECT_EQ(Label(header->lblLatency), "0");
    header->SetSignal(620);
    EXPECT_FALSE(Active(header->noSignal));
    EXPECT_EQ(header->signal->color, ui->GetSignalColor(620));
    Step(0.12);
    EXPECT_EQ(Label(header->lblLatency), "620");
    header->Hide();
    // The new ping is stored even while the bar is hidden; the label alone stays behind at 620.
    header->SetSignal(80);
    Step(0.12);
    EXPECT_EQ(Label(header->lblLatency), "620") << "a hidden bar keeps its latency text";
    EXPECT_EQ(header->latencyPing, 80);
}

TEST_F(HeaderTest, TheChooserListsOnlyTheThreeEnergyPacksAndSelectsTheFirst) {
    header->Show();
    // The chip pack goes in first, so picking the first item of the inventory instead of the first
    // energy pack would fail the checks below.
    user->AddItem(Pack("IM160", "Chip pack", 4));
    user->AddItem(Pack("IM131", "Small energy", 2));
    user->AddItem(Pack("IM133", "Large energy", 1));
    header->ShowChooseEnergy();
    ASSERT_EQ(header->itemList.size(), 2u);
    EXPECT_EQ(header->itemList[0]->ID(), "IM131");
    EXPECT_EQ(header->itemList[1]->ID(), "IM133");
    EXPECT_TRUE(header->itemList[0]->isBtnSelected());
    EXPECT_FALSE(header->itemList[1]->isBtnSelected());
    EXPECT_EQ(Label(header->itemList[0]->amountLbl), "2");
    EXPECT_EQ(header->energyId, "IM131");
    // The chooser shows the name in capitals but leaves the description as it is.
    EXPECT_EQ(Label(header->labelEnergyPackName), "SMALL ENERGY");
    EXPECT_EQ(Label(header->labelEnergyPackDesc), "Small energy restores energy.");
    EXPECT_TRUE(header->isEnergyPopUpOpened);
    EXPECT_TRUE(Active(header->energyPopUp));
    EXPECT_TRUE(Active(header->buttonOn));
    EXPECT_FALSE(Active(header->buttonOff));
    EXPECT_TRUE(DimmerShown());
    // While open, the popup hangs directly under the canvas, which is why the click path below
    // starts at Canvas. Closing puts it back under the header.
    EXPECT_EQ(header->energyPopUp->GetTransform().GetParent(), Ref<engine::Transform>(ui->canvas->GetTransform()));

    // A click on the second row selects it; a second opening rebuilds the rows.
    ASSERT_TRUE(Ui().Click("UIManager/Canvas/EnergyPopUp/Frame/List/RowTemplate[1]"));
    EXPECT_EQ(header->energyId, "IM133");
    EXPECT_TRUE(header->itemList[1]->isBtnSelected());
    EXPECT_FALSE(header->itemList[0]->isBtnSelected());
    header->ClosePopUpEnergyPopUp();
    EXPECT_FALSE(header->isEnergyPopUpOpened);
    EXPECT_EQ(header->energyPopUp->GetTransform().GetParent(), Ref<engine::Transform>(header->GetTransform()));
    header->ShowChooseEnergy();
    StepFrames(1);
    // Two children, not four, show that the rows of the first opening are gone one frame after the
    // second.
    EXPECT_EQ(header->containerEnergy->ChildCount(), 2);
}

TEST_F(HeaderTest, WithoutAnEnergyPackTheNoPackPopupOpensAndTheBackKeyClosesIt) {
    header->Show();
    user->AddItem(Pack("IM160", "Chip pack", 4));
    header->ShowChooseEnergy();
    EXPECT_TRUE(header->itemList.empty());
    EXPECT_FALSE(Active(header->energyPopUp));
    EXPECT_TRUE(Active(header->DontHaveEnergyPackPopup));
    EXPECT_FALSE(header->isEnergyPopUpOpened);
    EXPECT_TRUE(DimmerShown());
    // The getter returns the current back action and the second pair of parentheses runs it, so
    // opening the popup must have installed its own closing action.
    ui->GetBackButtonAction()();   // the device back key
    EXPECT_FALSE(Active(header->DontHaveEnergyPackPopup));
    EXPECT_FALSE(DimmerShown());
}

TEST_F(HeaderTest, AUsedPackCreditsItsEnergyOnceOutsideTheWorkshop) {
    header->Show();
    user->AddItem(Pack("IM132", "Medium energy", 3));
    SetEnergy(20);
    header->ShowChooseEnergy();
    header->UnpackEnergy();
    EXPECT_TRUE(Active(header->energyPopUp)) << "the chooser waits for the answer";
    header->UnpackSucces(50);
    EXPECT_FALSE(Active(header->energyPopUp));
    EXPECT_FALSE(header->isEnergyPopUpOpened);
    EXPECT_EQ(user->Energy(), 70);
    EXPECT_EQ(header->energyGot, 50);
    EXPECT_TRUE(Active(header->fxGotEnergy));
    // The first answer raised the energy from 20 to 70. Crediting this one as well would give 120.
    header->UnpackSucces(50);   // a later use answer
    EXPECT_EQ(user->Energy(), 70);
    Step(1.1);
    EXPECT_FALSE(Active(header->fxGotEnergy));
    EXPECT_EQ(Label(header->lblAmountEnergy), "70/100");
}

TEST_F(HeaderTest, TheEquippedTorqaFrameSlidesInAndOut) {
    header->Show();
    header->ShowEquippedTorqaFrame();
    const Ref<engine::RectTransform> frame = header->equippedTorqaFrame;
    EXPECT_TRUE(frame->GetGameObject().ActiveSelf());
    // The slide has to finish within this tenth of a second. The position is compared with a small
    // tolerance, since animated values need not land exactly on the target.
    Step(0.1);
    EXPECT_NEAR(frame->anchoredPosition.x, UiHeader::FRAME_SHOWN_X, 1e-3f);
    header->HideEquippedTorqaFrame();
    Step(0.1);
    EXPECT_NEAR(frame->anchoredPosition.x, UiHeader::FRAME_HIDDEN_X, 1e-3f);
    // Sliding out also switches the frame's own flag off, beyond moving it to the hidden position.
    EXPECT_FALSE(frame->GetGameObject().ActiveSelf());
}

} // namespace
