#pragma once
// The account form and the login-mode chooser on a test canvas, with a recording stand-in for
// the game controller's side of the login road.
#include <string>
#include <vector>

#include "../data/TestTables.h"
#include "control/AppScenes.h"
#include "engine/core/Component.h"
#include "engine/device/Screen.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "platform/PlatformScript.h"
#include "platform/UISelectLoginMode.h"
#include "platform/UiLogin.h"
#include "ui/framework/UIManager.h"

namespace platformtest {

/// Records what reaches the game controller: `AuthenticateUser` calls and the platform logins
/// it hears through its own subscription, as the real controller subscribes at start.
class FakeLoginController : public engine::Component {
public:
    struct Login {
        std::string uniqueId, token, email;
    };
    std::vector<Login> authenticated;
    std::vector<std::vector<std::string>> heard;
    void AuthenticateUser(std::string uniqueId, std::string token, std::string email) {
        authenticated.push_back({std::move(uniqueId), std::move(token), std::move(email)});
    }
    void OnPlatformLoginSuccess(std::vector<std::string> data) { heard.push_back(std::move(data)); }

    static engine::Ref<FakeLoginController> Install() {
        auto fake = engine::GameObject::Create("FakeGameManager")->AddComponent<FakeLoginController>();
        engine::Ref<PlatformScript> platform = PlatformScript::Instance();
        platform->authenticateUser = engine::Action<std::string, std::string, std::string>(*fake, &FakeLoginController::AuthenticateUser);
        platform->_LoginSuccess.Add(*fake, &FakeLoginController::OnPlatformLoginSuccess);
        return fake;
    }
};

template <class T>
engine::Ref<T> MakeScreen(const std::string& path, engine::Ref<engine::GameObject> canvas) {
    auto tpl = engine::Resources::Load(path);
    engine::Ref<engine::GameObject> go = engine::Instantiate(tpl, engine::Ref<engine::Transform>(canvas->GetTransform()), false);
    return go ? go->GetComponent<T>() : engine::Ref<T>();
}

inline engine::Ref<UiLogin> MakeLoginForm(engine::Ref<engine::GameObject> canvas) {
    return MakeScreen<UiLogin>("Vexmar/Prefabs/UI/LoginPopUp", canvas);
}

/// A headless engine with the app's types and one 1280x720 canvas.
class ScreenFixture : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        GetEngine().GetScreen().SetResolution(1280, 720);
        canvasObject = engine::RectTransform::CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>()->referenceResolution = {1280.0f, 720.0f};
        // The screens label themselves from the tables: English, as a start-up would load it.
        testtables::InstallShippedLabels();
    }
    engine::Ref<engine::GameObject> canvasObject;
};

} // namespace platformtest
