/*
 * Turns a game-server answer, a command name with its parameters, into a `DecodedResponse`:
 * packets to hand to listeners plus side results such as the server time, new credentials or a
 * disconnect reason. `Decode` maps the name to a request code, `BuildPacket` fills the common
 * fields, and `Decoder::Run` picks the row that reads the rest. The rows share one working packet,
 * which they alter and copy into the result at each delivery, so the order of field changes and
 * deliveries matters. Once the rows are done, the raw texts are wiped from the delivered packets.
 */
#include "net/ResponseDecoder.h"

#include <cstdint>
#include <type_traits>
#include <utility>

#include "data/B_Achievement.h"
#include "data/B_Mission.h"
#include "data/DatabaseTables.h"
#include "data/N_Ads.h"
#include "data/N_Battle.h"
#include "data/N_Daily.h"
#include "data/N_GCT.h"
#include "data/N_Item.h"
#include "data/N_Login.h"
#include "data/N_PostLogin.h"
#include "data/N_ShadowBattle.h"
#include "data/N_Skill.h"
#include "data/N_Social.h"
#include "data/P_Answers.h"
#include "data/P_Equipped.h"
#include "data/P_News.h"
#include "data/P_Shop.h"
#include "data/P_User.h"
#include "data/TextParsing.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "data/X_Tractor.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LogEscape.h"
#include "engine/core/Objects.h"
#include "engine/io/JsonOnDemand.h"
#include "engine/io/JsonRecord.h"
#include "engine/realtime/ParamObject.h"
#include "foundation/Enums.h"
#include "foundation/SLogger.h"
#include "foundation/Util.h"

using engine::realtime::ParamObject;
using engine::realtime::ParamType;
using CODE = N_Constants::REQUEST::CODE;
using BATTLE = Enums::BATTLE_COMMAND;
using SHADOW = Enums::SHADOW_BATTLE_COMMAND;
using ACTIVITY = Enums::ACTIVITY_COMMAND;

namespace {

// The JSON texts of answers are read straight into their records with the on-demand parser: a
// battle answer's text costs more to read through a document tree than the answer's own bytes.
template <class T>
std::shared_ptr<T> ReadJson(const std::string& text) {
    // Null stands both for an empty text and for one that does not parse, so callers cannot tell
    // the two apart. `Deliver` turns such a null into a packet without an object.
    if (text.empty()) return nullptr;
    auto record = std::make_shared<T>();
    simdjson::ondemand::parser parser;
    if (!engine::FromJsonOnDemand(*record, text, parser)) return nullptr;
    return record;
}

// Records of these answers go to the network log (debug only); the user and login records never.
bool PrintsRecords(CODE code) {
    // The test is on the request code, not on the record type, so the same type can be printed for
    // one answer and stay silent for another. A new code prints nothing until it is listed here.
    switch (code) {
    case CODE::POST_LOGIN:
    case CODE::BATTLE_STAGE:
    case CODE::BATTLE_SHADOW:
    case CODE::SOCIAL:
    case CODE::DAILY:
    case CODE::ACTIVITY:
    case CODE::MAIL:
    case CODE::VOVOZUV_CODEX_TRAIL:
        return true;
    default:
        return false;
    }
}

// The fields every answer carries. "m" wins over "msg", and "c" is the last word on `_msg`.
N_Packet BuildPacket(CODE code, const ParamObject& params) {
    N_Packet packet;
    packet.code = code;
    // A time answer has its status fixed at 1 and its "s" is not read, so it gets past the refusal
    // test in `Decode` and its time is checked in `Run`.
    if (code == CODE::SYNC_TIME) {
        packet.status = 1;
        packet.obj = static_cast<std::int64_t>(params.GetLong("t"));
    } else {
        // An answer without "s" counts as a success. Without this default it could look like a
        // refusal, because `Decode` skips the decoding of a packet whose status is 0.
        packet.status = params.ContainsKey("s") ? params.GetInt("s") : 1;
        if (params.ContainsKey("msg")) packet.msg = params.GetUtfString("msg");
        if (params.ContainsKey("m")) packet.msg = params.GetUtfString("m");
        if (params.ContainsKey("em")) packet.em = params.GetInt("em");
        if (params.ContainsKey("_m")) packet._msg = params.GetInt("_m");
        if (params.ContainsKey("_msg")) packet._msg = params.GetInt("_msg");
        if (params.ContainsKey("idx")) packet.idx = params.GetInt("idx");
        if (params.ContainsKey("j")) packet.j = params.GetUtfString("j");
        if (params.ContainsKey("j1")) packet.j1 = params.GetUtfString("j1");
        if (params.ContainsKey("j2")) packet.j2 = params.GetUtfString("j2");
        if (params.ContainsKey("j3")) packet.j3 = params.GetUtfString("j3");
    }
    // This has to stay after the reads of "_m" and "_msg", which it overrides: with "_m" 3, "_msg"
    // 4 and "c" 7 the packet leaves with 7. It applies to time answers too.
    packet._msg = params.GetInt("c");
    return packet;
}

void PrintEventParams(const std::string& cmd, const ParamObject& params) {
    // Returning here also saves the cost of writing the parameters out as JSON, which is done
    // before `PrintParams` gets to see them.
    if (!server::SLogger::isDebug) return;
    const std::vector<server::Util::Param> entries{{"cmd", cmd, false}, {"params", params.ToJson(), true}};
    server::Util::PrintParams(&entries);
}

// Decodes one answer into `result`. Every row puts its deliveries into `result` only through
// `Deliver`; a row that finds the answer unreadable calls `Drop`, which takes back everything.
class Decoder {
public:
    Decoder(const std::string& cmd, const ParamObject& params, const DecodeContext& context, DecodedResponse& result)
        : cmd(cmd), params(params), context(context), result(result) {}

    void Run(CODE code);

private:
    // With no tables in the context the rows work on an empty set, so they need no null test.
    // `Inventory` does the same for the player's items.
    const DatabaseTables& Tables() const { return context.tables ? *context.tables : emptyTables; }
    const std::vector<std::shared_ptr<P_Item>>& Inventory() const {
        return context.inventory ? *context.inventory : emptyInventory;
    }
    int C() const { return params.GetInt("c"); }
    const std::string& Text(const char* key) const { return params.GetUtfString(key); }

    template <class T>
    void Print(const T& value) {
        // Goes by the code of the working packet, so that must be set before the first delivery.
        // Records that do not derive from `P_Inspector` compile to no print at all, and a null
        // record is passed over.
        if (!server::SLogger::isDebug || !PrintsRecords(packet.code)) return;
        if constexpr (std::is_base_of_v<P_Inspector, typename T::element_type>) {
            if (value) value->print();
        }
    }

    /// One delivery with `obj` as it stands.
    void Deliver() { result.deliveries.push_back(packet); }
    template <class T>
    void Deliver(std::shared_ptr<T> record) {
        // Printing comes first because the record is moved into the packet on the next line, after
        // which the pointer here is empty.
        Print(record);
        // A null record clears `obj` instead of leaving it. In an answer with several deliveries
        // the packet would otherwise go out with the object of the delivery before it.
        if (record) packet.obj = std::move(record);
        else packet.obj.reset();
        Deliver();
    }
    template <class T>
    void DeliverValue(T value) {
        // Goes round `Print`, so what is delivered this way stays out of the record log whatever
        // the request code is. The account binding relies on that.
        packet.obj = std::move(value);
        Deliver();
    }
    void Drop(const std::string& why) {
        // Undoes the deliveries and side results gathered so far, so that a half-read answer has
        // no effect. `known` is left as it is: a dropped answer still differs from one with an
        // unknown command. A side result added to `DecodedResponse` needs its reset here as well.
        result.deliveries.clear();
        result.currentTime.reset();
        result.uniqueId.reset();
        result.token.reset();
        result.serverVersion.reset();
        result.retry = false;
        result.disconnect.reset();
        result.disconnectText.clear();
        engine::LogWarning("Dropped the answer \"" + engine::EscapeForLog(cmd) + "\" c=" + std::to_string(C()) + ": " + why);
    }

    void PostLogin();
    void Chat();
    void UserActivity();
    void Equipped();
    void Battle(CODE code);
    void BattleShared(BATTLE command);
    void ShadowBattleEnd();
    std::shared_ptr<N_BattleResult> ReadBattleResult() const;
    void Social();
    void Daily();
    void Kick();
    void Activity();
    void Mail();
    void Gct();

    // These references borrow from the caller, so a decoder must not outlive the `Decode` call
    // that makes it.
    const std::string& cmd;
    const ParamObject& params;
    const DecodeContext& context;
    DecodedResponse& result;
    const DatabaseTables emptyTables;
    const std::vector<std::shared_ptr<P_Item>> emptyInventory;

public:
    // The working packet: rows read their texts from it, and a delivery stores a copy, so later
    // changes do not reach packets already delivered. `Decode` has to fill it before calling
    // `Run`.
    N_Packet packet;
};

void Decoder::Run(CODE code) {
    switch (code) {
    case CODE::SYNC_TIME: {
        // A time that is not a whole number of milliseconds after 1970 would stop the clock.
        const std::optional<ParamType> type = params.GetType("t");
        const std::int64_t t = params.GetLong("t");
        // A missing "t" gives an empty `type`, which is unequal to both kinds, so absence and a
        // wrong type are dropped by the same test.
        if (type != ParamType::INT && type != ParamType::LONG) {
            Drop("the server time \"t\" is missing or not an integer");
        } else if (t <= 0) {
            Drop("the server time \"t\" is " + std::to_string(t));
        } else {
            result.currentTime = static_cast<double>(t);
            // `obj` already holds this time as an integer from `BuildPacket`; the message adds it
            // as decimal text.
            packet.msg = std::to_string(t);
            Deliver();
        }
        break;
    }
    case CODE::POST_LOGIN: PostLogin(); break;
    case CODE::CHAT: Chat(); break;
    case CODE::SYNC_WORKSHOP: DeliverValue(X_Tractor::Items(Text("j"), Tables())); break;
    case CODE::USER_ACTIVITY: UserActivity(); break;
    case CODE::EQUIPPED: Equipped(); break;
    case CODE::REFRESH_SHOP:
        server::SLogger::W("packet.j : " + packet.j);
        Deliver(ReadJson<P_Shops>(packet.j));
        break;
    case CODE::REFRESH_NEWS: Deliver(ReadJson<P_Newss>(packet.j)); break;
    case CODE::DO_EXCHANGE: {
        // This answer has its values as separate parameters, not as a JSON text, so the record is
        // filled by hand.
        auto tx = std::make_shared<P_TxShop>();
        tx->txId = Text("tx");
        tx->quantity = params.GetInt("q");
        Deliver(std::move(tx));
        break;
    }
    case CODE::BATTLE_STAGE:
    case CODE::BATTLE_SHADOW: Battle(code); break;
    case CODE::SOCIAL: Social(); break;
    case CODE::DAILY: Daily(); break;
    case CODE::TEST_MOVEMENT: Deliver(ReadJson<N_Movement>(packet.j)); break;
    case CODE::KICK: Kick(); break;
    case CODE::ACTIVITY: Activity(); break;
    case CODE::MAIL: Mail(); break;
    case CODE::PUSH:
        // Sub-command 1 is the one whose "j" is read as items; the others go out with the common
        // fields alone.
        if (C() == 1) Deliver(ReadJson<N_Items>(packet.j));
        else Deliver();
        break;
    case CODE::VOVOZUV_CODEX_TRAIL: Gct(); break;
    default:
        // The direct player-versus-player answer and codes without a decoding deliver nothing.
        break;
    }
}

void Decoder::PostLogin() {
    // With "nrc" at 1 nothing is read or delivered; the caller learns through `retry` that the
    // request has to be made again.
    if (params.ContainsKey("nrc") && params.GetInt("nrc") == 1) {
        result.retry = true;
        return;
    }
    // The two texts are read independently: if one is missing or does not parse, the other is
    // still delivered.
    const auto login = ReadJson<N_PostLogin>(packet.j);
    const auto daily = ReadJson<N_DailyLoginPostLogin>(packet.j1);
    if (login) {
        // The equipped potions and chips count what this answer's own inventory holds.
        auto inventory = X_Tractor::Items(login->Items, Tables());
        DeliverValue(X_Tractor::Torqas(login->Torqas, Tables()));
        // Both equipped lists must be built before `inventory` is moved into its own delivery
        // below, since they are worked out from its contents. They are still delivered after it,
        // so listeners get the items before what is equipped from them.
        auto equippedItems = X_Tractor::ItemsEquipped(login->ItemsE, inventory, Tables());
        auto equippedChips = X_Tractor::AugChipsEquipped(login->AugChipsE, inventory, Tables());
        DeliverValue(std::move(inventory));
        DeliverValue(std::move(equippedItems));
        DeliverValue(X_Tractor::TorqasEquipped(login->TorqasE, Tables()));
        DeliverValue(std::move(equippedChips));
    }
    if (daily) {
        // The record has to be processed before `Deliver`, which may print it and which passes it
        // on to listeners.
        daily->process(Tables());
        Deliver(daily);
    }
}

void Decoder::Chat() {
    packet.code = CODE::CHAT;
    // A chat answer that gets here has a status other than 0, and whatever that was, listeners see
    // 1.
    packet.status = 1;
    packet._msg = C();
    if (C() == static_cast<int>(Enums::CHAT_COMMAND::HISTORY_PUBLIC_CHAT)) Deliver(ReadJson<N_Chats>(packet.j));
    else Deliver(ReadJson<N_Chat>(packet.j));
}

void Decoder::UserActivity() {
    using USER = Enums::USER_ACTIVITY_COMMAND;
    // The cast does not check the number. A sub-command that has no case of its own ends in
    // `default` and is delivered with the common fields.
    switch (static_cast<USER>(C())) {
    case USER::SYNC: Deliver(ReadJson<P_User>(packet.j)); break;   // Print skips: not a printing code
    case USER::USE_ITEM:
    case USER::SELL_ITEM: Deliver(ReadJson<N_Items>(packet.j)); break;
    case USER::SYNC_DAILY_REWARDS: DeliverValue(X_Tractor::Items(Text("j"), Tables())); break;
    default: Deliver(); break;
    }
}

void Decoder::Equipped() {
    using EQUIPPED = Enums::EQUIPPED_COMMAND;
    switch (static_cast<EQUIPPED>(C())) {
    case EQUIPPED::SYNC: {
        const auto sync = ReadJson<N_EquippedSync>(packet.j);
        // Nothing has been delivered at this point, but `Drop` also logs the reason, which a plain
        // return would not.
        if (!sync) return Drop("the equipment text does not read");
        DeliverValue(X_Tractor::ItemsEquipped(sync->IE, Inventory(), Tables()));
        DeliverValue(X_Tractor::TorqasEquipped(sync->GE, Tables()));
        DeliverValue(X_Tractor::AugChipsEquipped(sync->ACE, Inventory(), Tables()));
        // "NSP" is only the next chip slot's price: a bad one leaves out its own delivery.
        const std::vector<std::string_view> price = SplitKeepEmpty(sync->NSP, ',');
        // The text must split into exactly two parts with a number second: "5,300" delivers item
        // "5" with quantity 300, while "5" or "5,300,1" leaves the price out. The parts are views
        // into `sync`, so the id is copied into a string of its own for the record.
        const std::optional<int> quantity = price.size() == 2 ? ParseDecimalInt(price[1]) : std::nullopt;
        if (!quantity) {
            engine::LogWarning("The equipment sync's next slot price does not read; left out");
            return;
        }
        Deliver(std::make_shared<N_Item>(std::string(price[0]), *quantity));
        return;
    }
    case EQUIPPED::CHANGE_TORQA: {
        auto change = std::make_shared<P_ChangeTorqaEquipped>();
        change->oldTorqa = Text("o");
        change->newTorqa = Text("n");
        return Deliver(std::move(change));
    }
    case EQUIPPED::CHANGE_ITEMS: {
        // Both ids lists must be present as strings, even if empty. Checking the type keeps a
        // missing parameter apart from an empty one, which is a valid answer handled next.
        if (params.GetType("n") != engine::realtime::ParamType::UTF_STRING ||
            params.GetType("o") != engine::realtime::ParamType::UTF_STRING)
            return Drop("the old or new item ids are missing");
        // No new ids means no list of changes: the packet goes out without an object, so a
        // listener must not expect one.
        if (Text("n").empty()) return Deliver();
        const std::vector<std::string_view> newIds = SplitKeepEmpty(Text("n"), ';');
        const std::vector<std::string_view> oldIds = SplitKeepEmpty(Text("o"), ';');
        std::vector<P_ChangeItemEquipped> changes(newIds.size());
        // Old and new ids are paired by position, and the new ids set the length. New "7;8" with
        // old "3" gives 3 to 7, then 8 with its old item left at the default; surplus old ids are
        // ignored.
        for (std::size_t i = 0; i < newIds.size(); ++i) {
            changes[i].newItem = std::string(newIds[i]);
            if (i < oldIds.size()) changes[i].oldItem = std::string(oldIds[i]);
        }
        return DeliverValue(std::move(changes));
    }
    case EQUIPPED::CHANGE_AUG_CHIPS: return DeliverValue(X_Tractor::AugChipsEquipped(Text("n"), Inventory(), Tables()));
    case EQUIPPED::OPEN_SLOT:
        // The slot count has a field of its own: the sub-command stays what the answer is.
        packet.ns = params.GetInt("ns");
        return Deliver();
    default: return;   // other sub-commands deliver nothing
    }
}

void Decoder::Battle(CODE code) {
    // The fallback record of this method: commands without a richer record of their own deliver it
    // with just the command and the stage id.
    auto battle = std::make_shared<P_Battle>();
    if (params.ContainsKey("c")) battle->cmd = static_cast<BATTLE>(params.GetInt("c"));
    if (params.ContainsKey("sid")) battle->stageId = Text("sid");
    const int c = C();
    if (code == CODE::BATTLE_SHADOW) {
        // The labels come from two enums that share the number in "c", so the values listed here
        // must differ or the switch will not compile. Shadow commands not listed leave by `break`
        // and are decoded like stage commands below.
        switch (c) {
        case static_cast<int>(BATTLE::END): return ShadowBattleEnd();
        case static_cast<int>(BATTLE::GET_ENEMY): return DeliverValue(params.GetInt("i"));
        case static_cast<int>(SHADOW::GET_REWARDS): {
            auto rewards = ReadJson<N_ShadowBattleRewards>(packet.j);
            // Has to run before the delivery, as listeners receive the record in its extracted
            // form.
            if (rewards) rewards->ExtractRewards();
            return Deliver(std::move(rewards));
        }
        case static_cast<int>(SHADOW::GET_INFO_PLAYER): return Deliver(ReadJson<N_ShadowBattleInformation>(packet.j));
        case static_cast<int>(SHADOW::GET_TOP_10):
        case static_cast<int>(SHADOW::GET_HALL_OF_FAME): return Deliver(ReadJson<N_ShadowBattleInformations>(packet.j));
        case static_cast<int>(SHADOW::GET_ENEMY):
        case static_cast<int>(SHADOW::REFRESH_ENEMY): return Deliver(ReadJson<N_ShadowBattleUserData>(packet.j));
        // Entering and the drop list are stage-battle answers; here the battle record stays.
        case static_cast<int>(BATTLE::ENTER_BATTLE):
        case static_cast<int>(BATTLE::GET_DROP_ITEMS): return Deliver(battle);
        default: break;
        }
    }
    switch (static_cast<BATTLE>(c)) {
    case BATTLE::BEGIN:
        // The empty text is tested apart from an unreadable one: without "j" the battle record
        // goes out, whereas a "j" that does not parse gives a packet with no object.
        if (packet.j.empty()) return Deliver(battle);
        return Deliver(ReadJson<N_Enemy>(packet.j));
    case BATTLE::END: {
        return Deliver(ReadBattleResult());
    }
    case BATTLE::CASTING_SKILL: return Deliver(ReadJson<N_SkillResult>(packet.j));
    case BATTLE::ENTER_BATTLE: {
        auto enter = std::make_shared<N_EnterStage>();
        enter->duration = params.GetInt("d");
        enter->stageId = Text("sid");
        // If the multipliers are missing or do not read, the record keeps its default ones and the
        // rest of the entry is still delivered.
        if (const auto multipliers = ReadJson<P_StageMultipliers>(Text("psm"))) enter->stageMultipliers = *multipliers;
        for (std::string_view id : SplitKeepEmpty(Text("en"), ';')) enter->enemyIds.emplace_back(id);
        // An empty reward text is an empty list; each entry keeps its place.
        enter->rewards = X_Tractor::NItemsInPlace(Text("re"));
        return Deliver(std::move(enter));
    }
    case BATTLE::COLLIDING_OBSTACLE: {
        auto step = std::make_shared<N_BattleStage>();
        if (params.ContainsKey("cp")) step->cp = params.GetInt("cp");
        if (params.ContainsKey("i")) step->ia = params.GetInt("i");
        return Deliver(std::move(step));
    }
    case BATTLE::COLLIDING_TORQA: return Deliver(ReadJson<N_BattleStages>(packet.j));
    case BATTLE::GET_ENEMY:
        // The object's type depends on the answer: an integer when "i" is present, otherwise an
        // enemy record. A listener has to check which one it got.
        if (params.ContainsKey("i")) return DeliverValue(params.GetInt("i"));
        return Deliver(ReadJson<N_Enemy>(packet.j));
    case BATTLE::SKILL_COOLDOWN: {
        auto cooldown = std::make_shared<N_SkillCooldown>();
        cooldown->status = 1;
        if (params.ContainsKey("skid")) cooldown->skillId = Text("skid");
        return Deliver(std::move(cooldown));
    }
    case BATTLE::USE_ITEM: {
        auto stat = std::make_shared<N_Stat>();
        stat->s = static_cast<Enums::STAT_MODIFIER>(params.GetInt("st"));
        stat->v = params.GetInt("v");
        // A refused use keeps the server's text for the player; only a use names its item.
        if (packet.status == 1) packet.msg = Text("ii");
        return Deliver(std::move(stat));
    }
    case BATTLE::GET_STAT: {
        auto stat = std::make_shared<N_Stat>();
        stat->s = static_cast<Enums::STAT_MODIFIER>(params.GetInt("st"));
        stat->v = params.GetInt("v");
        // An index of 0 gives way to "i", any other index stays: 0 with "i" 2 becomes 2, but 3
        // with "i" 2 remains 3.
        if (packet.idx == 0 && params.ContainsKey("i")) packet.idx = params.GetInt("i");
        return Deliver(std::move(stat));
    }
    // The answer supplies the item id; the quantity is a fixed -1 and not a count from the server.
    case BATTLE::ITEM_COOLDOWN: return Deliver(std::make_shared<N_Item>(Text("ii"), -1));
    case BATTLE::GET_DROP_ITEMS:
        // The message field carries the stage id here, so that a listener knows which stage the
        // items belong to.
        packet.msg = Text("sid");
        return Deliver(ReadJson<N_Items>(packet.j));
    case BATTLE::CANCEL_SKILL: {
        auto cancel = std::make_shared<N_SkillCancellation>();
        if (params.ContainsKey("skid")) cancel->skillId = Text("skid");
        if (params.ContainsKey("st")) cancel->status = params.GetInt("st");
        if (params.ContainsKey("i")) cancel->index = params.GetInt("i");
        return Deliver(std::move(cancel));
    }
    case BATTLE::LOG:
        packet.msg = Text("m");
        return Deliver(battle);
    default: return Deliver(battle);
    }
}

// A battle result with its statistics from the second text; statistics that do not read stay an
// empty record, so a listener always finds one.
std::shared_ptr<N_BattleResult> Decoder::ReadBattleResult() const {
    auto end = ReadJson<N_BattleResult>(packet.j);
    // Without the result itself the statistics are of no use; the null makes `Deliver` send the
    // end of the battle without an object.
    if (!end) return nullptr;
    const auto statistics = ReadJson<N_BattleInformation>(packet.j1);
    end->nbi = statistics ? *statistics : N_BattleInformation();
    return end;
}

// The end of a shadow battle: the player's ladder entry and shadow-battle state (each when the
// answer has it) go out as their own sub-commands before the result.
void Decoder::ShadowBattleEnd() {
    const auto information = ReadJson<N_ShadowBattleInformation>(packet.j2);
    const auto userData = ReadJson<N_ShadowBattleUserData>(packet.j3);
    auto end = ReadBattleResult();
    if (information) {
        // The sub-command is rewritten before each delivery, because the three packets come from
        // one answer and would otherwise share the same `_msg`.
        packet._msg = static_cast<int>(SHADOW::GET_INFO_PLAYER);
        Deliver(information);
    }
    if (userData) {
        packet._msg = static_cast<int>(SHADOW::GET_ENEMY);
        Deliver(userData);
    }
    // Restores the sub-command that the deliveries above may have changed; without it the result
    // would go out under the ladder or enemy command. It is sent even when the result did not
    // read, then with no object.
    packet._msg = static_cast<int>(BATTLE::END);
    Deliver(std::move(end));
}

void Decoder::Social() {
    using SOCIAL = Enums::SOCIAL_COMMAND;
    auto social = std::make_shared<P_Social>();
    social->cmd = static_cast<SOCIAL>(C());
    switch (social->cmd) {
    case SOCIAL::SYNC:
    case SOCIAL::SEARCH:
    case SOCIAL::BLACKLIST:
    case SOCIAL::APPLICATION_LIST:
        // If the list does not read, the record is still delivered with its command and an empty
        // default list, so listeners always get a `P_Social` for these four commands.
        if (const auto socials = ReadJson<N_Socials>(packet.j)) social->socials = *socials;
        break;
    case SOCIAL::ADD:
        social->social.id = params.GetInt("id");
        social->social.nn = Text("nn");
        break;
    case SOCIAL::ONLINE:
    case SOCIAL::OFFLINE:
        social->social.io = social->cmd == SOCIAL::ONLINE ? 1 : 0;
        social->social.id = params.GetInt("id");
        social->social.nn = Text("nn");
        break;
    case SOCIAL::INSPECT: {
        auto inspect = ReadJson<N_UserInspect>(packet.j);
        if (inspect && !inspect->ac.empty())
            inspect->AugChipEquipped = X_Tractor::AugChipsEquipped(inspect->ac, Inventory(), Tables());
        // An inspection delivers its own record type and leaves the `P_Social` made above unused.
        return Deliver(std::move(inspect));
    }
    default: break;
    }
    Deliver(std::move(social));
}

void Decoder::Daily() {
    auto daily = std::make_shared<P_DailyLogin>();
    daily->cmd = static_cast<Enums::DAILY_COMMAND>(C());
    if (daily->cmd == Enums::DAILY_COMMAND::GET_DAILY_LOGIN_LIST) {
        if (const auto days = ReadJson<N_DailyLogins>(packet.j)) daily->dailyLogins = *days;
        // The days are processed before delivery. A list that did not read leaves the default
        // record, and the loop then works on whatever that holds.
        for (N_DailyLogin& day : daily->dailyLogins.c) day.process();
    }
    Deliver(std::move(daily));
}

void Decoder::Kick() {
    // A kick produces no packets; the caller acts on `disconnect`. A dual login is told by its
    // reason code alone, while for other kicks the server's text is passed on with it.
    if (Text("reason") == "dual_login") {
        result.disconnect = NetworkEnum::DISCONNECTED_REASON::DUAL_LOGIN;
    } else {
        result.disconnect = NetworkEnum::DISCONNECTED_REASON::KICKED;
        result.disconnectText = Text("reason");
    }
}

void Decoder::Activity() {
    switch (static_cast<ACTIVITY>(C())) {
    case ACTIVITY::REWARDED_ADS_GET:
    case ACTIVITY::REWARDED_ADS_END: return Deliver(ReadJson<N_RewardedAds>(packet.j));
    case ACTIVITY::ACHIEVEMENT_GET: return Deliver(ReadJson<B_Achievements>(packet.j));
    case ACTIVITY::COUNTER_UPDATE:
    case ACTIVITY::COUNTER_COMPLETE: return Deliver(ReadJson<N_Counter>(packet.j));
    case ACTIVITY::COUNTER_GET: return Deliver(ReadJson<N_Counters>(packet.j));
    case ACTIVITY::ACHIEVEMENT_CLAIM:
    case ACTIVITY::MISSION_CLAIM: return Deliver(ReadJson<N_Items>(packet.j));
    case ACTIVITY::COUNTER_CLAIM_GET: return Deliver(ReadJson<N_CounterClaims>(packet.j));
    case ACTIVITY::MISSION_GET: return Deliver(ReadJson<B_Missions>(packet.j));
    case ACTIVITY::STAGE_GET: return Deliver(ReadJson<N_TrStages>(packet.j));
    case ACTIVITY::IS_ON_BATTLE: {
        auto inBattle = std::make_shared<N_IsInBattle>();
        if (params.ContainsKey("bs")) inBattle->inBattleStage = params.GetBool("bs");
        if (params.ContainsKey("bsf")) inBattle->inBattleShadowFight = params.GetBool("bsf");
        return Deliver(std::move(inBattle));
    }
    case ACTIVITY::SHADOW_FIGHT_RESET_TIME: return DeliverValue(static_cast<std::int64_t>(params.GetLong("rt")));
    // The number comes as text in the message field: "3" delivers 3, and a text that is not a
    // number delivers 1.
    case ACTIVITY::REWARDED_ADS_END_BATTLE: return DeliverValue(ParseDecimalInt(packet.msg).value_or(1));
    case ACTIVITY::REWARDED_ADS_POSSIBLE_REWARDS: return Deliver(ReadJson<N_PossibleRewardedAdses>(packet.j));
    case ACTIVITY::BIND_ACCOUNT: {
        // Credentials are replaced only by a complete new pair: an answer without one (or one
        // that does not read) keeps the account signed in as it was.
        const auto login = ReadJson<N_Login>(packet.j);   // never printed: it holds the token
        // Both parts must be there before either is taken over, since an id paired with the token
        // of another account would not sign in.
        if (login && !login->u.empty() && !login->t.empty()) {
            result.uniqueId = login->u;
            result.token = login->t;
            // Handed on for the player state by the same rule; a value delivery is never printed.
            return DeliverValue(login);
        }
        engine::LogWarning("The account-binding answer carries no credentials; the current ones stay");
        return Deliver();
    }
    // Without "ig" the delivered value is true, so the server has to send the parameter to say no.
    case ACTIVITY::M: return DeliverValue(params.ContainsKey("ig") ? params.GetBool("ig") : true);
    case ACTIVITY::N: return Deliver(ReadJson<N_Ads>(packet.j));
    case ACTIVITY::LATEST_VERSION:
        // The version number travels in the common "idx" field, which `BuildPacket` has already
        // read.
        result.serverVersion = packet.idx;
        return Deliver();
    default: return Deliver();
    }
}

void Decoder::Mail() {
    switch (static_cast<Enums::MAIL_COMMAND>(C())) {
    case Enums::MAIL_COMMAND::SYNC: return Deliver(ReadJson<N_Mails>(packet.j));
    case Enums::MAIL_COMMAND::RECEIVE:
        // Replaces the message by the text in "f"; a receipt has no record of its own.
        packet.msg = Text("f");
        return Deliver();
    default: return Deliver();
    }
}

void Decoder::Gct() {
    switch (static_cast<Enums::GCT_COMMAND>(C())) {
    case Enums::GCT_COMMAND::SYNC_ALL: return Deliver(ReadJson<N_GCT>(packet.j));
    case Enums::GCT_COMMAND::SYNC_INVENTORY: return Deliver(ReadJson<N_GCTInventory>(packet.j));
    case Enums::GCT_COMMAND::SYNC_EQUIPPED: return Deliver(ReadJson<N_GCTEquipped>(packet.j));
    default: return Deliver();
    }
}

// The user record and the account binding carry the player's record and credentials.
bool CarriesSecrets(CODE code, const ParamObject& params) {
    // Decided on the raw parameters, because `PrintEventParams` writes out their whole text before
    // anything is decoded, and `PrintsRecords` has no say in that. Another answer that carries
    // credentials needs its own condition here.
    return (code == CODE::USER_ACTIVITY && params.GetInt("c") == 1) ||
           (code == CODE::ACTIVITY && params.GetInt("c") == static_cast<int>(ACTIVITY::BIND_ACCOUNT));
}

DecodeContext RunningContext() {
    DecodeContext context;
    context.tables = X_DatabaseManager::RunningTables();
    if (engine::Engine::Current()) {
        // Looked up, never made: decoding has no business creating the player state.
        if (const engine::Ref<UserDataManager> player = engine::FindObjectOfType<UserDataManager>())
            context.inventory = &player->Inventory();
    }
    return context;
}

} // namespace

DecodedResponse ResponseDecoder::Decode(const std::string& cmd, const ParamObject& params) {
    // The temporary context lives until this call returns, which is as long as the decoder refers
    // to it.
    return Decode(cmd, params, RunningContext());
}

DecodedResponse ResponseDecoder::Decode(const std::string& cmd, const ParamObject& params, const DecodeContext& context) {
    DecodedResponse result;
    // The table from command names to codes is filled on first use; if it stayed empty, the lookup
    // below would find no command.
    if (N_Constants::REQUEST::SEDOC.empty()) N_Constants::REQUEST::InitDict();
    const auto found = N_Constants::REQUEST::SEDOC.find(cmd);
    if (found == N_Constants::REQUEST::SEDOC.end()) {
        engine::LogWarning("Dropped an answer of the unknown command \"" + engine::EscapeForLog(cmd) + "\"");
        return result;
    }
    result.known = true;
    const CODE code = found->second;
    // Printed ahead of decoding, so the log also shows answers that are refused or dropped further
    // on.
    if (!CarriesSecrets(code, params)) PrintEventParams(cmd, params);

    Decoder decoder(cmd, params, context, result);
    decoder.packet = BuildPacket(code, params);
    // A status of 0 is a refusal: the packet goes out with its message and error fields but no
    // decoded object. Other values, negative ones included, are decoded.
    if (decoder.packet.status == 0) {
        result.deliveries.push_back(decoder.packet);
    } else {
        decoder.Run(code);
    }
    // Must follow the decoding, as the rows read these texts. Listeners get the decoded object
    // instead and cannot rely on the raw texts, not even for a refused answer.
    for (N_Packet& packet : result.deliveries) {
        packet.j.clear();
        packet.j1.clear();
        packet.j2.clear();
        packet.j3.clear();
        packet.rawParams.reset();
    }
    return result;
}

std::optional<N_Packet> ResponseDecoder::ModeratorMessage(const ParamObject* data) {
    if (!data) return std::nullopt;
    N_Packet packet;
    packet.code = CODE::CHAT;
    // A text that does not read still gives a packet, just without an object; an empty result is
    // kept for the case of no data at all.
    if (auto chat = ReadJson<N_Chat>(data->GetUtfString("j"))) packet.obj = std::move(chat);
    packet._msg = data->GetInt("c");
    return packet;
}

N_Packet ResponseDecoder::PingPong(int lagValue) {
    // The packet is made from a lag measured on this side, not from an answer, so none of the
    // decoding above takes part.
    auto record = std::make_shared<N_PingPong>();
    record->latency = lagValue;
    N_Packet packet;
    packet.status = 1;
    packet.obj = record;
    return packet;
}
