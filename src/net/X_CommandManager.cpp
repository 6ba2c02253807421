/*
 * Turns game actions into server requests. A builder fills a new ParamObject with short keys,
 * Extension names the request after its code, and BuildExtension updates the client's counters
 * before AddQueue passes it on; Login makes its own request type and enters at BuildExtension. The
 * counters live in the shared X_Client and change before the connection is checked, so a request
 * dropped in AddQueue has already been counted. Nothing is returned, so callers are not told
 * whether a request went out.
 */
#include "net/X_CommandManager.h"

#include <limits>
#include <variant>

#include "data/N_Item.h"
#include "data/N_Login.h"
#include "data/N_PostLogin.h"
#include "data/N_Social.h"
#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "foundation/SLogger.h"
#include "foundation/Util.h"
#include "net/X_Client.h"

using engine::realtime::ExtensionRequest;
using engine::realtime::LoginRequest;
using engine::realtime::ParamObject;
using engine::realtime::Request;
using CODE = N_Constants::REQUEST::CODE;

namespace {

// Moves two indexes inward past blanks and copies what lies between: " ab\n" ends with begin 1 and
// end 3, giving "ab". Text made only of blanks leaves begin equal to end, which yields an empty
// string.
std::string Trimmed(const std::string& text) {
    const auto isBlank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Adds a separator after each id and drops the last one, so "a" and "b" become "a;b;" and then
// "a;b". The emptiness check is needed because pop_back on an empty string is undefined.
std::string JoinIds(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) joined += id + ";";
    if (!joined.empty()) joined.pop_back();
    return joined;
}

// Enum values travel as their plain numbers, so renumbering an enum changes the messages sent.
int AsInt(auto value) { return static_cast<int>(value); }

} // namespace

// The extension pointer refers into the local request, so the request must stay in place until the
// last use of that pointer. For a login the pointer is null, which skips both the name check and
// the log.
void X_CommandManager::BuildExtension(Request request, bool carriesAccountSecrets) {
    const engine::Ref<X_Client> client = X_Client::Instance();
    if (!client) return;
    const auto* extension = std::get_if<ExtensionRequest>(&request);
    // The refusal comes before the counters are touched, so no answer is awaited for a request
    // that never leaves.
    if (extension && extension->cmd.empty()) {
        server::SLogger::W("request refused: no command name");
        engine::LogWarning("X_CommandManager: a request without a command name was refused");
        return;
    }
    // Adding 1 to the largest int would overflow, so the counter drops to 1 first and this request
    // leaves it at 2.
    if (client->packetSeq == std::numeric_limits<int>::max()) client->packetSeq = 1;
    client->packetSeq += 1;
    // The cast comes before the multiplication to keep the product in 64 bits: a limit of 3000000
    // gives 3000000000, which a 32-bit int cannot hold.
    client->remainingTime = static_cast<std::int64_t>(client->LIMIT_SENDING_TIME) * 1000;
    // The parameters are turned into JSON only when debug logging is on. The entry is written
    // before AddQueue decides, so a logged request may still be dropped.
    if (extension && !carriesAccountSecrets && server::SLogger::isDebug)
        server::SLogger::N_Out(extension->cmd + " " + extension->params.ToJson());
    AddQueue(request);
}

// Drops the request silently when the client is missing, quitting or disconnected; nothing is kept
// here for a later try. Calling this directly skips the counting and the watchdog done in
// BuildExtension.
void X_CommandManager::AddQueue(const Request& request) {
    const engine::Ref<X_Client> client = X_Client::Instance();
    if (!client || client->mustQuit || !client->IsConnected()) return;
    client->Send(request);
}

// The code's text form becomes the command name; if that text is empty, BuildExtension refuses the
// request.
void X_CommandManager::Extension(CODE code, ParamObject params, bool carriesAccountSecrets) {
    ExtensionRequest request;
    request.cmd = server::Util::AsString(code);
    request.params = std::move(params);
    BuildExtension(std::move(request), carriesAccountSecrets);
}

// The record is taken by value, so setting the footer changes only this copy and not the caller's.
void X_CommandManager::Login(server::N_Login record, const std::string& lang) {
    if (const engine::Ref<X_Client> client = X_Client::Instance()) record.f = Trimmed(client->FOOTER);
    LoginRequest request;
    request.userName = record.u;
    request.params.PutUtfString("j", record.ToWireJson());
    request.params.PutInt("v", X_Client::GetVersion());
    request.params.PutInt("rl", repeatLogin);
    request.params.PutUtfString("lang", lang);
    request.params.PutUtfString("pkg", "an");
    BuildExtension(std::move(request), true);
    // Raised after "rl" was stored, so the first login carries 0 and the next 1. It also rises
    // when the request was dropped for lack of a connection.
    repeatLogin += 1;
}

void X_CommandManager::SyncTime() { Extension(CODE::SYNC_TIME, {}); }

// Shares its request code with PostLogin; "pl" 1 here against 0 there tells the two apart.
void X_CommandManager::Register(const std::string& name) {
    ParamObject p;
    p.PutUtfString("n", name);
    p.PutInt("pl", 1);
    Extension(CODE::POST_LOGIN, std::move(p));
}

// Both requests pass through BuildExtension, so one call raises the outstanding count by two.
void X_CommandManager::PostLogin() {
    ParamObject first;
    first.PutInt("pl", 0);
    Extension(CODE::POST_LOGIN, std::move(first));
    ParamObject second;
    second.PutInt("p", AsInt(Enums::GetPlatform()));
    second.PutInt("c", AsInt(Enums::ACTIVITY_COMMAND::LATEST_VERSION));
    Extension(CODE::ACTIVITY, std::move(second));
}

// Only exactly -1 means "not given" for the numbers, so 0 is sent as a real value, for example
// tutorial step 0.
void X_CommandManager::DoUserActivity(Enums::USER_ACTIVITY_COMMAND cmd, int chosenTorqa, int tutorialStep,
                                      int chosenAvatar, const std::string& itemId, int quantity,
                                      const std::string& newNickname) {
    ParamObject p;
    p.PutInt("c", AsInt(cmd));
    if (chosenTorqa != -1) p.PutInt("cg", chosenTorqa);
    if (tutorialStep != -1) p.PutInt("ts", tutorialStep);
    if (chosenAvatar != -1) p.PutInt("ca", chosenAvatar);
    if (!itemId.empty()) p.PutUtfString("ii", itemId);
    if (!newNickname.empty()) p.PutUtfString("nn", newNickname);
    if (quantity != -1) p.PutInt("q", quantity);
    Extension(CODE::USER_ACTIVITY, std::move(p));
}

// Index 0 is sent, since only negative values count as absent.
void X_CommandManager::DoGCT(Enums::GCT_COMMAND cmd, const std::string& vovozuvId, const std::string& trailId,
                             int codexIndex) {
    ParamObject p;
    p.PutInt("c", AsInt(cmd));
    if (!vovozuvId.empty()) p.PutUtfString("g", vovozuvId);
    if (!trailId.empty()) p.PutUtfString("t", trailId);
    if (codexIndex >= 0) p.PutInt("i", codexIndex);
    Extension(CODE::VOVOZUV_CODEX_TRAIL, std::move(p));
}

void X_CommandManager::DoMail(Enums::MAIL_COMMAND cmd, const std::string& from, const std::string& to,
                              const std::string& subject, const std::string& body, const N_Items* attachments) {
    ParamObject p;
    p.PutInt("c", AsInt(cmd));
    if (!from.empty()) p.PutUtfString("f", from);
    if (!to.empty()) p.PutUtfString("t", to);
    if (!subject.empty()) p.PutUtfString("su", subject);
    if (!body.empty()) p.PutUtfString("bo", body);
    // The test is for null only: an attachment record that is present but holds nothing is still
    // sent as JSON.
    if (attachments) p.PutUtfString("j", engine::ToJson(*attachments));
    Extension(CODE::MAIL, std::move(p));
}

void X_CommandManager::DoActivity(Enums::ACTIVITY_COMMAND cmd, bool isEnergy, const std::string& id,
                                  const server::N_Login* data, int rid) {
    ParamObject p;
    p.PutInt("c", AsInt(cmd));
    if (isEnergy) p.PutInt("e", 1);
    if (!id.empty()) p.PutUtfString("id", id);
    p.PutInt("rid", rid);
    if (data) p.PutUtfString("j", data->ToWireJson());
    // The flag follows the presence of the login record, because its JSON under "j" would
    // otherwise reach the debug log.
    Extension(CODE::ACTIVITY, std::move(p), data != nullptr);
}

void X_CommandManager::SyncEquipped() {
    ParamObject p;
    p.PutInt("c", AsInt(Enums::EQUIPPED_COMMAND::SYNC));
    Extension(CODE::EQUIPPED, std::move(p));
}

void X_CommandManager::SyncMovement(const N_Movement* movement) {
    if (!movement) return;
    ParamObject p;
    p.PutUtfString("j", engine::ToJson(*movement));
    Extension(CODE::TEST_MOVEMENT, std::move(p));
}

void X_CommandManager::ChangeTorqaEquipped(const std::string& torqaId) {
    ParamObject p;
    p.PutUtfString("g", torqaId);
    p.PutInt("c", AsInt(Enums::EQUIPPED_COMMAND::CHANGE_TORQA));
    Extension(CODE::EQUIPPED, std::move(p));
}

// Null and empty differ on purpose: null sends an empty "i", an empty list returns early, and the
// ids "7" and "9" go out as "7;9".
void X_CommandManager::ChangeItemEquipped(const std::vector<std::string>* itemIds) {
    if (itemIds && itemIds->empty()) return;
    ParamObject p;
    p.PutUtfString("i", itemIds ? JoinIds(*itemIds) : std::string());
    p.PutInt("c", AsInt(Enums::EQUIPPED_COMMAND::CHANGE_ITEMS));
    Extension(CODE::EQUIPPED, std::move(p));
}

// Uses the same null and empty rules as ChangeItemEquipped, so a caller must pass null, not an
// empty list, to send an empty value.
void X_CommandManager::ChangeAugChips(const std::vector<std::string>* augChips) {
    if (augChips && augChips->empty()) return;
    ParamObject p;
    p.PutUtfString("ac", augChips ? JoinIds(*augChips) : std::string());
    p.PutInt("c", AsInt(Enums::EQUIPPED_COMMAND::CHANGE_AUG_CHIPS));
    Extension(CODE::EQUIPPED, std::move(p));
}

void X_CommandManager::OpenAugChipSlot() {
    ParamObject p;
    p.PutInt("c", AsInt(Enums::EQUIPPED_COMMAND::OPEN_SLOT));
    Extension(CODE::EQUIPPED, std::move(p));
}

void X_CommandManager::Chat(const N_Chat* data, Enums::CHAT_COMMAND command) {
    if (command == Enums::CHAT_COMMAND::HISTORY_PUBLIC_CHAT) {
        if (!canRetrieveHistoryChat) return;
        // Cleared before the request is built, so a second history call stops at the check above
        // even if this request is dropped in AddQueue. Other chat commands ignore the flag.
        canRetrieveHistoryChat = false;
    }
    ParamObject p;
    if (data) p.PutUtfString("j", engine::ToJson(*data));
    p.PutInt("c", AsInt(command));
    Extension(CODE::CHAT, std::move(p));
}

void X_CommandManager::Daily(Enums::DAILY_COMMAND command) {
    ParamObject p;
    p.PutInt("c", AsInt(command));
    Extension(CODE::DAILY, std::move(p));
}

void X_CommandManager::RefreshShop() { Extension(CODE::REFRESH_SHOP, {}); }

void X_CommandManager::RefreshNews(const std::string& lang) {
    ParamObject p;
    p.PutUtfString("lang", lang);
    Extension(CODE::REFRESH_NEWS, std::move(p));
}

// Uses the same code as RefreshNews; the missing "lang" key is the only difference.
void X_CommandManager::RefreshNewsOld() { Extension(CODE::REFRESH_NEWS, {}); }

// Both values are sent as given, including an empty id or a quantity of 0.
void X_CommandManager::DoExchange(const std::string& txid, int quantity) {
    ParamObject p;
    p.PutUtfString("tx", txid);
    p.PutInt("q", quantity);
    Extension(CODE::DO_EXCHANGE, std::move(p));
}

void X_CommandManager::DoSocial(Enums::SOCIAL_COMMAND cmd, int userId, int targetId, const std::string& targetName) {
    ParamObject p;
    p.PutInt("c", AsInt(cmd));
    if (userId > 0) p.PutInt("uid", userId);
    if (targetId > 0) p.PutInt("tid", targetId);
    if (!targetName.empty()) p.PutUtfString("tn", targetName);
    Extension(CODE::SOCIAL, std::move(p));
}

void X_CommandManager::SendFeedback(const std::string& f) {
    if (f.empty()) return;
    ParamObject p;
    p.PutInt("c", AsInt(Enums::ACTIVITY_COMMAND::FEEDBACK));
    p.PutUtfString("f", f);
    Extension(CODE::ACTIVITY, std::move(p));
}

// Index 0 is sent explicitly here, whereas BattleRequest leaves it out.
void X_CommandManager::CancelSkill(int index, const std::string& skillId) {
    if (index == 999 || skillId.empty()) return;
    ParamObject p;
    p.PutInt("c", AsInt(Enums::BATTLE_COMMAND::CANCEL_SKILL));
    p.PutUtfString("skid", skillId);
    p.PutInt("i", index);
    Extension(CODE::BATTLE_STAGE, std::move(p));
}

// Shared by the stage and shadow battles; the command arrives as an int because the callers use
// different enums. The skill command depends on the skill id: without an id it is dropped, and
// with one "scmd" is sent even when it is NONE.
void X_CommandManager::BattleRequest(CODE code, int command, const std::string* stageID, int index,
                                     const std::string& skillId, Enums::SKILL_COMMAND skillCmd,
                                     Enums::STAT_MODIFIER stat, const std::string& itemId) {
    ParamObject p;
    p.PutInt("c", command);
    if (stageID && !stageID->empty()) p.PutUtfString("sid", *stageID);
    if (index != 0) p.PutInt("i", index);
    if (!skillId.empty()) {
        p.PutUtfString("skid", skillId);
        p.PutInt("scmd", AsInt(skillCmd));
    }
    if (stat != Enums::STAT_MODIFIER::NONE) p.PutInt("st", AsInt(stat));
    if (!itemId.empty()) p.PutUtfString("ii", itemId);
    Extension(code, std::move(p));
}

void X_CommandManager::DoBattleStage(Enums::BATTLE_COMMAND cmd, const std::string& stageID, int index,
                                     const std::string& skillId, Enums::SKILL_COMMAND skillCmd,
                                     Enums::STAT_MODIFIER stat, const std::string& itemId) {
    BattleRequest(CODE::BATTLE_STAGE, AsInt(cmd), &stageID, index, skillId, skillCmd, stat, itemId);
}

void X_CommandManager::DoShadowBattle(Enums::BATTLE_COMMAND command, int index, const std::string& skillId,
                                      Enums::SKILL_COMMAND skillCmd, Enums::STAT_MODIFIER stat,
                                      const std::string& itemId) {
    BattleRequest(CODE::BATTLE_SHADOW, AsInt(command), nullptr, index, skillId, skillCmd, stat, itemId);
}

// Both overloads send their number under "c" with the same request code, so the receiver sees no
// sign of which enum it came from.
void X_CommandManager::DoShadowBattle(Enums::SHADOW_BATTLE_COMMAND command, int index, const std::string& skillId,
                                      Enums::SKILL_COMMAND skillCmd, Enums::STAT_MODIFIER stat,
                                      const std::string& itemId) {
    BattleRequest(CODE::BATTLE_SHADOW, AsInt(command), nullptr, index, skillId, skillCmd, stat, itemId);
}
