#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/Url.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class InputField;
class RectTransform;
class Text;
} // namespace engine

/// The voucher popup: the player types a code, which is posted as a form to the voucher web
/// service together with who is redeeming; the answer "1" closes the popup and opens the
/// mailbox, where the reward arrives as mail; any other answer or a failed transfer is shown.
class UiRedeemPopup : public engine::Component {
public:
    /// The service's path after the configured base (`services.voucherBase`); the local time in
    /// ticks follows "v=".
    static constexpr const char* REDEEM_PATH = "/torqa/redeem.php?v=";
    static constexpr const char* VOUCHER_BASE_SETTING = "services.voucherBase";
    static constexpr int CODE_LIMIT = 20;
    /// A code needs more than this many characters, dashes not counted.
    static constexpr int CODE_MIN_EXCLUSIVE = 5;
    /// The service's answer for a redeemed code.
    static constexpr const char* SUCCESS = "1";

    engine::OptRef<engine::RectTransform> frame;
    engine::OptRef<engine::InputField> voucherInputField;
    engine::OptRef<engine::GameObject> redeemButtonOn;
    engine::OptRef<engine::Text> errorMessage;
    engine::OptRef<engine::Animator> animator;
    /// The close control; bound in code (the closing has two forms).
    engine::OptRef<engine::Button> btnClose;

    std::string voucherCode;
    /// The service address without its tick value; from the settings.
    std::string URL_REDEEM;

    void Awake() override;
    void Start() override;
    void Show();
    void Hide() { Hide(false); }
    void Hide(bool showMailbox);
    bool IsShown() const { return IsScreenShown(*this); }
    void RedeemVoucher();
    void OnSuccess(bool isSuccess);
    void VoucherCodeFormatter();
    void ManageInputFIeld(std::string text);
    void SetErrorMessage(std::string message);
    void ClearErrorMessage();

    /// The code with a dash before every fourth character ("ABCDEFGHIJ" -> "ABCD-EFGH-IJ"); dashes
    /// already typed are dropped first.
    static std::string FormatCode(std::string_view text);
    /// The code's length in characters, dashes not counted.
    static std::size_t CodeLength(std::string_view text);
    /// The form of a redemption: who redeems, from which device and region, the code, and the
    /// account token as proof of identity ("tk", left out for a guest, who has none).
    static engine::HttpFields RedeemForm(std::string uniqueId, std::string deviceId, std::string nickname,
                                         std::string zone, std::string code, std::string accountToken);

private:
    engine::Routine RedeemSteps();
    engine::Routine CloseSteps(bool showMailbox);
    engine::Routine ShowRedeemLater();
    void CheckLength();
};
ENGINE_FIELDS(UiRedeemPopup, frame, voucherInputField, redeemButtonOn, errorMessage, animator, btnClose)
ENGINE_METHODS(UiRedeemPopup, Show, RedeemVoucher, VoucherCodeFormatter, SetErrorMessage, ClearErrorMessage)
