/*
 * Checks the redeem popup at two levels. The static helpers that group a code, count its letters
 * and build the request form are called directly, with no screen. The popup is then opened over
 * home, where setting the input's text must update the shown text, the stored code and the redeem
 * button together.
 */
#include <gtest/gtest.h>

#include "../framework/ScreenManagerFixture.h"
#include "engine/ui/InputField.h"
#include "ui/meta/UiRedeemPopup.h"

namespace {

using screentest::ScreenManagerTest;

// Dashes are dropped before grouping, so "AB-CD-EF" becomes six letters and then "ABCD-EF". Length
// counts characters and not bytes: the four umlaut letters fill one group although they take more
// than four bytes in UTF-8.
TEST(UiRedeemPopupRulesTest, CodesAreGroupedByFourWithTheTypedDashesDropped) {
    const struct {
        const char* typed;
        const char* formatted;
        std::size_t length;
    } cases[] = {
        {"", "", 0},
        {"ABCD", "ABCD", 4},
        {"ABCDE", "ABCD-E", 5},
        {"AB-CD-EF", "ABCD-EF", 6},
        {"ABCDEFGHIJKLMNOP", "ABCD-EFGH-IJKL-MNOP", 16},
        {"ÄÖÜßABCD", "ÄÖÜß-ABCD", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(UiRedeemPopup::FormatCode(c.typed), c.formatted);
        EXPECT_EQ(UiRedeemPopup::CodeLength(c.typed), c.length);
    }
}

TEST(UiRedeemPopupRulesTest, TheFormCarriesTheProofOnlyWhenThereIsAnAccountToken) {
    // Keeps the keys in form order, so the comparisons below fix the order of the fields as well
    // as their presence.
    const auto keys = [](const engine::HttpFields& form) {
        std::vector<std::string> out;
        for (const auto& [k, v] : form) out.push_back(k);
        return out;
    };
    EXPECT_EQ(keys(UiRedeemPopup::RedeemForm("U1", "D1", "Ann", "SEA", "ABCD-EFGH", "token-1")),
              (std::vector<std::string>{"uid", "did", "nn", "z", "v", "vc", "tk"}));
    EXPECT_EQ(keys(UiRedeemPopup::RedeemForm("GUEST", "D1", "Ann", "SEA", "ABCD-EFGH", "")),
              (std::vector<std::string>{"uid", "did", "nn", "z", "v", "vc"}));
}

class UiRedeemPopupTest : public ScreenManagerTest {};

TEST_F(UiRedeemPopupTest, TypingUpperCasesTheCodeAndOnlyALongEnoughCodeCanBeRedeemed) {
    OpenHome();
    const engine::Ref<UiRedeemPopup> popup = ui->GetRedeemPopup();
    ASSERT_TRUE(popup);
    ui->ShowPopup(UIManager::Popup::RedeemPopup);
    StepFixed(3);
    ASSERT_TRUE(popup->IsShown());
    // Six letters are enough and five are not. "abcd-e" has six characters but only five letters,
    // so the button stays off.
    const struct {
        const char* typed;
        const char* shown;
        bool redeemable;
    } cases[] = {
        {"abcdef", "ABCDEF", true},
        {"ABCDE", "ABCDE", false},
        {"abcd-e", "ABCD-E", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        popup->voucherInputField->SetText(c.typed);
        EXPECT_EQ(popup->voucherInputField->text, c.shown);
        EXPECT_EQ(popup->voucherCode, c.shown);
        EXPECT_EQ(popup->redeemButtonOn->ActiveSelf(), c.redeemable);
    }
    // Sixteen letters become nineteen characters, within the input's limit of twenty.
    popup->voucherInputField->SetText("abcdefghijklmnop");
    // Setting the text only changes it to upper case; the dashes come from this separate call.
    popup->VoucherCodeFormatter();
    EXPECT_EQ(popup->voucherInputField->text, "ABCD-EFGH-IJKL-MNOP");
    EXPECT_EQ(popup->voucherInputField->characterLimit, UiRedeemPopup::CODE_LIMIT);
    EXPECT_TRUE(popup->redeemButtonOn->ActiveSelf());

    // Opening again empties the input and the message.
    popup->Hide();
    Step(0.5);
    EXPECT_FALSE(popup->IsShown());
    ui->ShowPopup(UIManager::Popup::RedeemPopup);
    StepFixed(3);
    EXPECT_EQ(popup->voucherInputField->text, "");
    EXPECT_FALSE(popup->redeemButtonOn->ActiveSelf());
}

} // namespace
