// The player's own profile actions in the running game against the devserver: the rename popup's
// input rules and the rename's answers, the avatar choice with a refusal put back, and the
// feedback widget on home, online and offline.
#include <string>

#include <gtest/gtest.h>

#include "../../control/LoginRoadFixture.h"
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/meta/AvatarList.h"
#include "ui/meta/UIRenamePopup.h"
#include "ui/meta/UiFeedback.h"
#include "ui/meta/UiPlayerInfo.h"

namespace {

using engine::Ref;
using engine::realtime::ParamObject;

class ProfileActionsNetTest : public logintest::LoginRoadFixture {
protected:
    /// Home on the demo script with two rename tickets, its news left out (the news popup would
    /// cover home).
    void PlayToHome() {
        nlohmann::ordered_json script = DemoScript();
        PostLoginRecord(script)["Items"] = "IM001,1000;IM087,50;IM040,3;IM175,2";
        newsAfterLogin = false;
        ASSERT_NO_FATAL_FAILURE(ReachHomeOn(script));
    }

    /// Answers the user-activity request `c` with status `s` from now on.
    void AnswerUserActivity(int c, int s) {
        server.On("su", c, [c, s](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(ParamObject().PutInt("c", c).PutInt("s", s));
        });
    }

    static std::string Message() {
        const Ref<UiMessagePopup> message = UIManager::Instance()->GetMessagePopUp();
        return message && message->IsShown() ? message->lblMessageDontHaveTitle->text : std::string();
    }

    bool SubmitShown() const { return rename->submitNameButton->ActiveSelf(); }

    Ref<UIRenamePopup> rename;
};

TEST_F(ProfileActionsNetTest, TheRenamePopupTakesOutBlanksRefusesTheSameNameAndRenamesWithATicket) {
    ASSERT_NO_FATAL_FAILURE(PlayToHome());
    rename = ui->renamePopup;
    ui->ShowPopup(UIManager::Popup::RenamePopup);
    StepFrames(2);
    ASSERT_TRUE(rename->IsShown());
    EXPECT_FALSE(SubmitShown());

    // Blanks go as they are typed; four characters show the submit button.
    const struct {
        const char* typed;
        const char* kept;
        bool submit;
    } inputs[] = {{"a b c", "abc", false}, {"a b  c d", "abcd", true}, {"Zoë", "Zoë", false}, {"Zoë!", "Zoë!", true}};
    for (const auto& in : inputs) {
        SCOPED_TRACE(in.typed);
        rename->nameInputField->SetText(in.typed);
        EXPECT_EQ(rename->nameInputField->text, in.kept);
        EXPECT_EQ(SubmitShown(), in.submit);
    }

    // The current nickname in other letters is refused at once, with nothing sent.
    server.ClearLog();
    rename->nameInputField->SetText("dEMO");
    rename->SubmitName();
    StepFrames(3);
    EXPECT_EQ(rename->errorMessage->text, ControlLabel("lbl_same_name"));
    EXPECT_EQ(server.CountRequests("su", 5), 0u);

    // A refusal writes the name under the field.
    AnswerUserActivity(5, 0);
    rename->nameInputField->SetText("Newbie");
    rename->SubmitName();
    ASSERT_TRUE(StepUntil([&] { return !rename->errorMessage->text.empty(); }, 100));
    EXPECT_NE(rename->errorMessage->text.find("Newbie"), std::string::npos);
    EXPECT_TRUE(rename->IsShown());
    for (const devserver::Request& r : server.Requests())
        if (r.cmd == "su" && r.c == 5) {
            EXPECT_EQ(r.params.GetUtfString("ii"), "IM175");
            EXPECT_EQ(r.params.GetUtfString("nn"), "Newbie");
            EXPECT_EQ(r.params.GetInt("q"), 1);
        }

    // Accepted: a ticket spent, the popup gone, the new name in the top bar and a new login.
    AnswerUserActivity(5, 1);
    const std::size_t logins = server.CountRequests("r");
    rename->SubmitName();
    ASSERT_TRUE(StepUntil([&] { return ui->header->lblPlayerName->text == "Newbie"; }, 200));
    EXPECT_EQ(UserDataManager::Instance()->GetItemById("IM175")->quantity, 1);
    ASSERT_TRUE(StepUntil([&] { return !rename->IsShown(); }, 200));
    EXPECT_TRUE(StepUntil([&] { return server.CountRequests("r") > logins; }, 600)) << "the client logs in again";
}

TEST_F(ProfileActionsNetTest, AnAvatarChoiceShowsAtOnceAndARefusalPutsThePreviousOneBack) {
    ASSERT_NO_FATAL_FAILURE(PlayToHome());
    const Ref<UserDataManager> users = UserDataManager::Instance();
    const int before = users->GetPuser()->AvatarIconName();
    const Ref<AvatarList> cell = engine::GameObject::Create("Avatar")->AddComponent<AvatarList>();
    cell->uiPlayerInfo = ui->playerInfo;
    cell->intAvatar = 4;
    const auto shown = [&] { return ui->header->iconAvatar->sprite.Str(); };

    const struct {
        int status;
        int after;
    } answers[] = {{0, before}, {1, 4}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.status);
        AnswerUserActivity(3, a.status);
        // The sync that follows an accepted choice carries the server's record of it.
        server.On("su", 1, [](const devserver::Request&, devserver::Reply& reply) {
            const nlohmann::json record = {{"id", 1}, {"n", "Demo"}, {"b", 1000}, {"e", 30}, {"ts", 8}, {"c", 50}, {"ain", 4}};
            reply.Answer(ParamObject().PutInt("c", 1).PutInt("s", 1).PutUtfString("j", record.dump()));
        });
        server.ClearLog();
        cell->ChooseAvatar();
        EXPECT_EQ(users->GetPuser()->AvatarIconName(), 4) << "shown before the server answers";
        EXPECT_EQ(users->AvatarId(), 4);
        EXPECT_EQ(shown(), "a4");
        ASSERT_TRUE(StepUntil([&] { return server.CountRequests("su", 3) == 1; }, 100));
        StepFrames(5);
        for (const devserver::Request& r : server.Requests())
            if (r.cmd == "su" && r.c == 3) {
                EXPECT_EQ(r.params.GetInt("ca"), 4);
            }
        EXPECT_EQ(users->GetPuser()->AvatarIconName(), a.after);
        EXPECT_EQ(users->AvatarId(), a.after);
        EXPECT_EQ(shown(), UIManager::GetAvatarIconName(a.after));
        if (a.status == 0) {
            EXPECT_EQ(Message(), ControlLabel("lbl_choose_avatar_failed"));
            ui->GetMessagePopUp()->ForceHide();
        }
    }
}

TEST_F(ProfileActionsNetTest, FeedbackGoesOutOnlineAndStaysInTheFormOffline) {
    ASSERT_NO_FATAL_FAILURE(PlayToHome());
    const Ref<UiFeedback> feedback = Ui().Find("UIManager/Canvas/Home/Feedback")->GetComponent<UiFeedback>();
    ASSERT_TRUE(feedback);
    ASSERT_TRUE(Ui().Click(feedback->btnVovozuv->GameObjectRef()));
    Step(0.5);
    ASSERT_TRUE(feedback->menuFeedback->ActiveInHierarchy());
    EXPECT_FALSE(feedback->btnVovozuv->GetGameObject().ActiveSelf());
    EXPECT_FALSE(feedback->btnSubmit->interactable) << "nothing typed";
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("feedback-form.png"));

    // An empty text sends nothing and keeps the form; blanks are a text and go as typed.
    server.ClearLog();
    feedback->ClickBtnSubmit();
    StepFrames(3);
    EXPECT_EQ(server.CountRequests("act", 911), 0u);
    EXPECT_TRUE(feedback->menuFeedback->ActiveInHierarchy());
    feedback->contentFeedback->SetText("   ");
    EXPECT_TRUE(feedback->btnSubmit->interactable);
    ASSERT_TRUE(Ui().Click(feedback->btnSubmit->GameObjectRef()));
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("act", 911) == 1; }, 100));
    for (const devserver::Request& r : server.Requests())
        if (r.cmd == "act" && r.c == 911) {
            EXPECT_EQ(r.params.GetUtfString("f"), "   ");
        }
    EXPECT_FALSE(feedback->menuFeedback->ActiveInHierarchy());
    EXPECT_TRUE(feedback->popupFeedback->ActiveInHierarchy());
    EXPECT_EQ(feedback->contentFeedback->text, "");
    Step(0.5);
    ASSERT_TRUE(Ui().Click(feedback->btnOK->GameObjectRef()));
    Step(0.5);
    EXPECT_FALSE(feedback->popupFeedback->ActiveInHierarchy());
    EXPECT_TRUE(feedback->btnVovozuv->GetGameObject().ActiveSelf());

    // The device back closes the open form like its close button.
    feedback->ClickBtnVovozuv();
    Step(0.5);
    Ui().PressBack();
    Step(0.5);
    EXPECT_FALSE(feedback->menuFeedback->ActiveInHierarchy());
    EXPECT_FALSE(ui->IsDimmerActive());

    // Not connected: nothing goes out, the form keeps its text, the player hears why.
    feedback->ClickBtnVovozuv();
    Step(0.5);
    X_Client::Instance()->resetConnectionNoInit();
    ASSERT_FALSE(X_Client::Instance()->IsConnected());
    server.ClearLog();
    feedback->contentFeedback->SetText("The shop is great");
    feedback->ClickBtnSubmit();
    StepFrames(3);
    EXPECT_EQ(server.CountRequests("act", 911), 0u);
    EXPECT_TRUE(feedback->menuFeedback->ActiveInHierarchy());
    EXPECT_FALSE(feedback->popupFeedback->ActiveInHierarchy());
    EXPECT_EQ(feedback->contentFeedback->text, "The shop is great");
    EXPECT_EQ(Message(), ControlLabel("lbl_check_connection"));
}

} // namespace
