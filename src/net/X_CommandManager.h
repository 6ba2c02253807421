#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/realtime/Requests.h"
#include "foundation/Enums.h"
#include "foundation/N_Constants.h"

namespace server {
struct N_Login;
}
struct N_Items;
struct N_Movement;
struct N_Chat;

/// Builds every message the game sends to the game server: the login request and the
/// extension requests with their keys. Each builder puts its keys into a fresh parameter object
/// (optional keys are left out, not sent empty), counts the request as an outstanding answer,
/// re-arms the response watchdog and hands it to `X_Client::Send`. Lives on the client's child
/// object "CommandManager" (`X_Client::CommandManager`).
class X_CommandManager : public engine::Component {
public:
    /// Login requests built so far in this run; sent as "rl", then incremented.
    int repeatLogin = 0;
    /// Whether the public chat history may be asked for; cleared when it is asked for, set again
    /// by the log-out and by the return to the login.
    bool canRetrieveHistoryChat = true;

    /// The login: user name = the record's unique id, empty password and zone; "j" the record,
    /// "v" the protocol version, "rl", "lang", "pkg" "an". The record's footer is set from
    /// `X_Client::FOOTER` without surrounding white space.
    void Login(server::N_Login record, const std::string& lang);

    void SyncTime();
    void Register(const std::string& name);
    /// Two requests: "r" with "pl" 0, then "act" LATEST_VERSION with the platform.
    void PostLogin();
    /// -1 (ints) and "" (texts) leave their key out.
    void DoUserActivity(Enums::USER_ACTIVITY_COMMAND cmd, int chosenTorqa, int tutorialStep, int chosenAvatar,
                        const std::string& itemId, int quantity, const std::string& newNickname);
    /// "" leaves "g"/"t" out; a negative codex index leaves "i" out.
    void DoGCT(Enums::GCT_COMMAND cmd, const std::string& vovozuvId, const std::string& trailId, int codexIndex);
    /// Empty texts and null attachments leave their key out.
    void DoMail(Enums::MAIL_COMMAND cmd, const std::string& from, const std::string& to, const std::string& subject,
                const std::string& body, const N_Items* attachments);
    /// "e" 1 only when isEnergy; "id" unless ""; "rid" always; "j" when data is given. A request
    /// that carries an `N_Login` is never written to the log.
    void DoActivity(Enums::ACTIVITY_COMMAND cmd, bool isEnergy, const std::string& id, const server::N_Login* data,
                    int rid);
    void SyncEquipped();
    /// Nothing is sent without a movement.
    void SyncMovement(const N_Movement* movement);
    void ChangeTorqaEquipped(const std::string& torqaId);
    /// The ids joined by ';'. An empty list sends nothing; a missing list (null) sends "i" "".
    void ChangeItemEquipped(const std::vector<std::string>* itemIds);
    /// As `ChangeItemEquipped`, under "ac".
    void ChangeAugChips(const std::vector<std::string>* augChips);
    void OpenAugChipSlot();
    /// HISTORY_PUBLIC_CHAT goes out once while `canRetrieveHistoryChat` is set, and clears it.
    /// Without a record "j" is left out.
    void Chat(const N_Chat* data, Enums::CHAT_COMMAND command);
    void Daily(Enums::DAILY_COMMAND command);
    void RefreshShop();
    /// Asks for the news in the player's language ("lang").
    void RefreshNews(const std::string& lang);
    void RefreshNewsOld();
    void DoExchange(const std::string& txid, int quantity);
    /// Ids of 0 or less and an empty name leave their key out.
    void DoSocial(Enums::SOCIAL_COMMAND cmd, int userId, int targetId, const std::string& targetName);
    /// Nothing is sent for an empty text.
    void SendFeedback(const std::string& f);
    /// Nothing is sent for index 999 or an empty skill id.
    void CancelSkill(int index, const std::string& skillId);
    /// "sid" unless ""; "i" unless 0; "skid" and "scmd" when a skill id is given; "st" unless
    /// NONE; "ii" unless "".
    void DoBattleStage(Enums::BATTLE_COMMAND cmd, const std::string& stageID = {}, int index = 0,
                       const std::string& skillId = {},
                       Enums::SKILL_COMMAND skillCmd = Enums::SKILL_COMMAND::NONE,
                       Enums::STAT_MODIFIER stat = Enums::STAT_MODIFIER::NONE, const std::string& itemId = {});
    /// The shadow battle's "b1": as `DoBattleStage` without "sid".
    void DoShadowBattle(Enums::BATTLE_COMMAND command, int index = 0, const std::string& skillId = {},
                        Enums::SKILL_COMMAND skillCmd = Enums::SKILL_COMMAND::NONE,
                        Enums::STAT_MODIFIER stat = Enums::STAT_MODIFIER::NONE, const std::string& itemId = {});
    void DoShadowBattle(Enums::SHADOW_BATTLE_COMMAND command, int index = 0, const std::string& skillId = {},
                        Enums::SKILL_COMMAND skillCmd = Enums::SKILL_COMMAND::NONE,
                        Enums::STAT_MODIFIER stat = Enums::STAT_MODIFIER::NONE, const std::string& itemId = {});

    /// The common path of every request: counts it as an outstanding answer (after
    /// 2147483647 the count starts again at 1), re-arms the response watchdog from the full
    /// time, writes the parameters to the network log while it is on (never for a login or
    /// a request marked as carrying account secrets) and queues it. An extension request
    /// without a command name is refused with a warning: not counted, not sent, no watchdog.
    void BuildExtension(engine::realtime::Request request, bool carriesAccountSecrets = false);
    /// Sends through `X_Client::Send` while the client may send and is connected.
    void AddQueue(const engine::realtime::Request& request);

private:
    void Extension(N_Constants::REQUEST::CODE code, engine::realtime::ParamObject params,
                   bool carriesAccountSecrets = false);
    void BattleRequest(N_Constants::REQUEST::CODE code, int command, const std::string* stageID, int index,
                       const std::string& skillId, Enums::SKILL_COMMAND skillCmd, Enums::STAT_MODIFIER stat,
                       const std::string& itemId);
};
ENGINE_FIELDS(X_CommandManager, repeatLogin, canRetrieveHistoryChat)
