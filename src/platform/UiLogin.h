#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class InputField;
class Text;
}

/// The account form of the main game: four pages (log in, register, forgotten password, change
/// password) and a guest button. The checks and requests are the account platform's; the form
/// shows their texts, keeps the login controls disabled while a login is under way and hands
/// guest play to the game controller. Made once by the screen manager and reused.
class UiLogin : public engine::Component {
public:
    static constexpr const char* STATE_LOGIN = "SteamLogin_login";
    static constexpr const char* STATE_REGISTER = "SteamLogin_Register";
    static constexpr const char* STATE_CHANGE_PASSWORD = "SteamLogin_ChangePass";
    static constexpr const char* STATE_FORGET = "SteamLogin_Forget";
    /// Messages and the loading screen go away this long after they appear.
    static constexpr double MESSAGE_SECONDS = 2.0;

    engine::Ref<engine::GameObject> login;
    engine::Ref<engine::InputField> email;
    engine::Ref<engine::InputField> password;
    engine::Ref<engine::Text> errorMessage;
    engine::Ref<engine::Button> loginButton;

    engine::Ref<engine::GameObject> register_;
    engine::Ref<engine::InputField> nameRegister;
    engine::Ref<engine::InputField> emailRegister;
    engine::Ref<engine::InputField> passwordRegister;
    engine::Ref<engine::InputField> confirmPasswordRegister;
    engine::Ref<engine::InputField> mobilePhoneRegister;
    engine::Ref<engine::Text> errorMessageRegister;

    engine::Ref<engine::GameObject> changePassword;
    engine::Ref<engine::InputField> emailChangePassword;
    engine::Ref<engine::InputField> oldPasswordChangePassword;
    engine::Ref<engine::InputField> newPasswordChangePassword;
    engine::Ref<engine::InputField> confirmPasswordChangePassword;
    engine::Ref<engine::Text> errorMessageChangePassword;

    engine::Ref<engine::GameObject> forgetPassword;
    engine::Ref<engine::InputField> emailForgetPassword;
    engine::Ref<engine::Text> errorMessageForgetPassword;

    engine::OptRef<engine::Button> guestBtn;
    engine::OptRef<engine::Button> steamLoginButton;
    engine::OptRef<engine::Button> steamRegisterButton;
    engine::OptRef<engine::Animator> anim;

    /// Opens the form over the popup dimmer with the other pages hidden.
    void Show();
    void Hide();

    void Login();
    void Register();
    void ForgetPassword();
    void ChangePassword();
    void ClickGuest();
    void GoToLogin();
    void GoToRegister();
    void GoToChangePassword();
    void GoToForgetPassword();

    /// The platform's login answer: no data is guest play.
    void success(std::vector<std::string> data);
    /// The platform's refusal or failure: shown on the login page; the controls come back.
    void failed(std::string msg);

    /// True while a login request is under way (its controls are disabled).
    bool IsWaitingForLogin() const { return waitingForLogin; }

    void Awake() override;
    void OnEnable() override;

private:
    void FirstActivation();
    void ShowLoginMessage(const std::string& text);
    void SetLoginControls(bool usable);
    void ShowPage(engine::Ref<engine::GameObject> page, const char* state);
    void StartClearing();
    void StartLoadingHide();

    bool activated = false;
    bool waitingForLogin = false;
};
ENGINE_FIELDS(UiLogin, login, email, password, errorMessage, loginButton, register_, nameRegister, emailRegister,
              passwordRegister, confirmPasswordRegister, mobilePhoneRegister, errorMessageRegister, changePassword,
              emailChangePassword, oldPasswordChangePassword, newPasswordChangePassword, confirmPasswordChangePassword,
              errorMessageChangePassword, forgetPassword, emailForgetPassword, errorMessageForgetPassword, guestBtn,
              steamLoginButton, steamRegisterButton, anim)
ENGINE_METHODS(UiLogin, Show, Hide, Login, Register, ForgetPassword, ChangePassword, ClickGuest, GoToLogin,
               GoToRegister, GoToChangePassword, GoToForgetPassword)
