/*
 * Builds the table of expected results for decoding server answers: each row pairs a command and
 * optional sub-command with a check on the packets that come out. The checks go through a few
 * helpers that first verify packet count, code, sub-command and status, then hand out the typed
 * content. The literal values in the checks belong to the answers in the script that ScriptPath
 * names, so the table and that script have to change together. Rows hands the table to the tests
 * and Name gives a row its printable label.
 */
#include "DecodingRows.h"

#include <cstdint>

#include "data/B_Achievement.h"
#include "data/B_Mission.h"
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
#include "data/P_Item.h"
#include "data/P_News.h"
#include "data/P_Shop.h"
#include "data/P_Torqa.h"
#include "data/P_User.h"

namespace decodingrows {

namespace {

using CODE = N_Constants::REQUEST::CODE;

// The one packet of an answer with one delivery, checked for its code, sub-command and success.
const N_Packet* One(const std::vector<N_Packet>& packets, CODE code, int msg) {
    // An EXPECT does not stop the function, so the size is tested again before the first element
    // is touched. Callers must handle the null result.
    EXPECT_EQ(packets.size(), 1u);
    if (packets.size() != 1) return nullptr;
    const N_Packet& p = packets[0];
    EXPECT_EQ(p.code, code);
    EXPECT_EQ(p._msg, msg);
    EXPECT_EQ(p.status, 1);
    // The raw text fields and raw parameters have to be empty, which shows that the answer was
    // turned into typed content and not just passed along.
    EXPECT_TRUE(p.j.empty() && p.j1.empty() && p.j2.empty() && p.j3.empty());
    EXPECT_FALSE(p.rawParams.has_value());
    return &p;
}

template <class T>
std::shared_ptr<T> OneRecord(const std::vector<N_Packet>& packets, CODE code, int msg) {
    // Both a wrong packet count and content of another type can end in a null pointer, so the rows
    // open the result inside an if and skip the field checks.
    const N_Packet* p = One(packets, code, msg);
    return p ? Record<T>(*p) : nullptr;
}

void NoRecord(const std::vector<N_Packet>& packets, CODE code, int msg) {
    // Used for answers that are pure notifications: the packet must arrive with the right code,
    // but obj has to stay empty.
    if (const N_Packet* p = One(packets, code, msg)) { EXPECT_FALSE(p->obj.has_value()); }
}

void Nothing(const std::vector<N_Packet>& packets) { EXPECT_TRUE(packets.empty()); }

void BattleStays(const std::vector<N_Packet>& packets, CODE code, int msg, const char* stageId) {
    // Here the sub-command is expected twice, in the packet and in the cmd of the P_Battle it
    // carries. The stage id may be empty when the answer names no stage.
    if (const auto battle = OneRecord<P_Battle>(packets, code, msg)) {
        EXPECT_EQ(static_cast<int>(battle->cmd), msg);
        EXPECT_EQ(battle->stageId, stageId);
    }
}

// Only stores the checks; they run later, when a test passes in decoded packets. The row lambdas
// capture nothing, so rows can be copied and kept freely. They return nothing, which lets them use
// ASSERT, and a failed one ends that row's check alone.
std::vector<Row> MakeRows() {
    std::vector<Row> rows;
    // An empty second argument marks a command without a sub-command. Those rows that use One or
    // OneRecord then expect _msg to be 0.
    auto add = [&rows](std::string cmd, std::optional<int> c, std::function<void(const std::vector<N_Packet>&)> check) {
        rows.push_back({std::move(cmd), c, std::move(check)});
    };

    // The time is delivered twice, as text in msg and as a 64-bit number in the content. It is far
    // beyond the 32-bit range, so a narrower type in between would spoil it.
    add("st", {}, [](const auto& p) {
        const N_Packet* packet = One(p, CODE::SYNC_TIME, 0);
        if (!packet) return;
        EXPECT_EQ(packet->msg, "1767225600000");
        if (const auto* t = Value<std::int64_t>(*packet)) { EXPECT_EQ(*t, 1767225600000); }
    });
    // One answer splits into six packets, and the checks rely on their order: torqas, items,
    // potions, equipped torqas, chips and the daily login. Only the count is asserted, so a wrong
    // type in one place does not keep the others from being checked.
    add("r", {}, [](const auto& p) {
        ASSERT_EQ(p.size(), 6u);
        for (const N_Packet& packet : p) {
            EXPECT_EQ(packet.code, CODE::POST_LOGIN);
            EXPECT_EQ(packet.status, 1);
        }
        if (const auto* torqas = Value<std::vector<std::shared_ptr<P_Torqa>>>(p[0])) {
            ASSERT_EQ(torqas->size(), 2u);
            EXPECT_EQ((*torqas)[1]->id, "GD002");
        }
        if (const auto* items = Value<std::vector<std::shared_ptr<P_Item>>>(p[1])) {
            ASSERT_EQ(items->size(), 2u);
            EXPECT_EQ((*items)[0]->id, "IM001");
            EXPECT_EQ((*items)[0]->quantity, 500);
        }
        if (const auto* potions = Value<std::vector<P_ItemEquipped>>(p[2])) {
            ASSERT_EQ(potions->size(), 1u);
            EXPECT_EQ((*potions)[0].obj.id, "IM040");
            EXPECT_EQ((*potions)[0].obj.q, 3);   // from the same answer's inventory
        }
        if (const auto* torqas = Value<std::vector<P_TorqaEquipped>>(p[3])) {
            ASSERT_EQ(torqas->size(), 1u);
            // The pointer is asserted before use because an equipped torqa refers to a record,
            // while the potion and chip entries hold theirs by value.
            ASSERT_TRUE((*torqas)[0].obj);
            EXPECT_EQ((*torqas)[0].obj->id, "GD002");
        }
        if (const auto* chips = Value<std::vector<P_AugChipEquipped>>(p[4])) {
            ASSERT_EQ(chips->size(), 2u);
            EXPECT_EQ((*chips)[0].obj.id, "IM064");
            // The second slot keeps its entry with the id "0", so the list length tells the number
            // of slots and not of filled ones.
            EXPECT_EQ((*chips)[1].obj.id, "0");
        }
        if (const auto daily = Record<N_DailyLoginPostLogin>(p[5])) {
            ASSERT_EQ(daily->items.size(), 1u);
            EXPECT_EQ(daily->items[0]->quantity, 100);
        }
    });
    add("ch", 0, [](const auto& p) {
        if (const auto chat = OneRecord<N_Chat>(p, CODE::CHAT, 0)) { EXPECT_EQ(chat->m, "hello"); }
    });
    add("ch", 3, [](const auto& p) {
        if (const auto chats = OneRecord<N_Chats>(p, CODE::CHAT, 3)) { EXPECT_EQ(chats->c.size(), 2u); }
    });
    // The content is a plain list of shared records and not one record, so it is read with Value
    // where other rows use OneRecord.
    add("sw", {}, [](const auto& p) {
        const N_Packet* packet = One(p, CODE::SYNC_WORKSHOP, 0);
        if (!packet) return;
        if (const auto* items = Value<std::vector<std::shared_ptr<P_Item>>>(*packet)) {
            ASSERT_EQ(items->size(), 2u);
            EXPECT_EQ((*items)[1]->id, "IM087");
            EXPECT_EQ((*items)[1]->quantity, 10);
        }
    });
    add("su", 1, [](const auto& p) {
        if (const auto user = OneRecord<P_User>(p, CODE::USER_ACTIVITY, 1)) {
            EXPECT_EQ(user->n, "Ann");
            EXPECT_EQ(user->b, 1200);
        }
    });
    // Sub-commands 5 and 6 carry N_Items, whose entries have id and q, while 7 carries a list of
    // P_Item records with quantity. The two shapes are not interchangeable when reading obj.
    add("su", 5, [](const auto& p) {
        if (const auto items = OneRecord<N_Items>(p, CODE::USER_ACTIVITY, 5)) {
            ASSERT_EQ(items->c.size(), 1u);
            EXPECT_EQ(items->c[0].q, 2);
        }
    });
    add("su", 6, [](const auto& p) {
        if (const auto items = OneRecord<N_Items>(p, CODE::USER_ACTIVITY, 6)) { EXPECT_EQ(items->c.at(0).id, "IM064"); }
    });
    add("su", 7, [](const auto& p) {
        const N_Packet* packet = One(p, CODE::USER_ACTIVITY, 7);
        if (!packet) return;
        if (const auto* items = Value<std::vector<std::shared_ptr<P_Item>>>(*packet)) { EXPECT_EQ(items->size(), 2u); }
    });
    add("su", 2, [](const auto& p) { NoRecord(p, CODE::USER_ACTIVITY, 2); });
    // Four packets come from this one answer and share sub-command 1, so a receiver has to tell
    // them apart by their content type. The last one holds the price, 50 of IM087.
    add("eqp", 1, [](const auto& p) {
        ASSERT_EQ(p.size(), 4u);
        for (const N_Packet& packet : p) EXPECT_EQ(packet._msg, 1);
        if (const auto* potions = Value<std::vector<P_ItemEquipped>>(p[0])) { EXPECT_EQ(potions->size(), 1u); }
        if (const auto* torqas = Value<std::vector<P_TorqaEquipped>>(p[1])) { EXPECT_EQ(torqas->size(), 1u); }
        if (const auto* chips = Value<std::vector<P_AugChipEquipped>>(p[2])) {
            ASSERT_EQ(chips->size(), 2u);
            // A slot can also carry the id "-1", unlike the "0" seen after login, so code that
            // looks for an unfilled slot has to know both texts.
            EXPECT_EQ((*chips)[1].obj.id, "-1");
        }
        if (const auto price = Record<N_Item>(p[3])) {
            EXPECT_EQ(price->id, "IM087");
            EXPECT_EQ(price->q, 50);
        }
    });
    add("eqp", 2, [](const auto& p) {
        if (const auto change = OneRecord<P_ChangeTorqaEquipped>(p, CODE::EQUIPPED, 2)) {
            EXPECT_EQ(change->oldTorqa, "GD001");
            EXPECT_EQ(change->newTorqa, "GD002");
        }
    });
    // Several changes arrive in one list. The second has an empty oldItem, which is how a change
    // into a slot with nothing to replace looks.
    add("eqp", 3, [](const auto& p) {
        const N_Packet* packet = One(p, CODE::EQUIPPED, 3);
        if (!packet) return;
        if (const auto* changes = Value<std::vector<P_ChangeItemEquipped>>(*packet)) {
            ASSERT_EQ(changes->size(), 2u);
            EXPECT_EQ((*changes)[0].oldItem, "IM040");
            EXPECT_EQ((*changes)[1].newItem, "IM041");
            EXPECT_EQ((*changes)[1].oldItem, "");
        }
    });
    add("eqp", 4, [](const auto& p) {
        const N_Packet* packet = One(p, CODE::EQUIPPED, 4);
        if (!packet) return;
        if (const auto* chips = Value<std::vector<P_AugChipEquipped>>(*packet)) { EXPECT_EQ(chips->size(), 3u); }
    });
    add("eqp", 5, [](const auto& p) {
        NoRecord(p, CODE::EQUIPPED, 5);   // the sub-command stays; the slot count has its own field
        // NoRecord does not return the packet, so the list is tested again before ns is read;
        // otherwise an empty answer would be indexed.
        if (!p.empty()) { EXPECT_EQ(p[0].ns, 3); }
    });
    // Sub-command 6 produces no packet at all, which differs from the NoRecord rows, where a
    // packet without content still reaches the listeners.
    add("eqp", 6, [](const auto& p) { Nothing(p); });
    add("shp", {}, [](const auto& p) {
        if (const auto shops = OneRecord<P_Shops>(p, CODE::REFRESH_SHOP, 0)) { EXPECT_EQ(shops->c.at(0).tid, "IM040"); }
    });
    add("nws", {}, [](const auto& p) {
        if (const auto news = OneRecord<P_Newss>(p, CODE::REFRESH_NEWS, 0)) { EXPECT_EQ(news->c.at(0).t, "Season"); }
    });
    add("doe", {}, [](const auto& p) {
        if (const auto tx = OneRecord<P_TxShop>(p, CODE::DO_EXCHANGE, 0)) {
            EXPECT_EQ(tx->txId, "SH001");
            EXPECT_EQ(tx->quantity, 2);
        }
    });
    add("bs", 1, [](const auto& p) {
        if (const auto enemy = OneRecord<N_Enemy>(p, CODE::BATTLE_STAGE, 1)) { EXPECT_EQ(enemy->bhp, 900); }
    });
    // The rewards sit in its and the battle figures in the nested nbi, and both must survive in
    // the same record. Using at(0) makes a missing reward fail with an exception instead of
    // reading past the end.
    add("bs", 2, [](const auto& p) {
        if (const auto end = OneRecord<N_BattleResult>(p, CODE::BATTLE_STAGE, 2)) {
            EXPECT_EQ(end->r, 1);
            EXPECT_EQ(end->its.at(0).q, 100);
            EXPECT_EQ(end->nbi.bt, 60);
            EXPECT_EQ(end->nbi.dd, 500);
        }
    });
    add("bs", 3, [](const auto& p) { BattleStays(p, CODE::BATTLE_STAGE, 3, "SE001"); });
    add("bs", 5, [](const auto& p) {
        if (const auto skill = OneRecord<N_SkillResult>(p, CODE::BATTLE_STAGE, 5)) {
            EXPECT_EQ(skill->sid, "SH001");
            EXPECT_EQ(skill->stats.at(0).v, 10);
        }
    });
    // The answer combines single values, a list of enemy ids, rewards and nested multipliers. The
    // reward count is asserted before index 1 is read, and 1.5 is compared as a float with a small
    // tolerance.
    add("bs", 6, [](const auto& p) {
        if (const auto enter = OneRecord<N_EnterStage>(p, CODE::BATTLE_STAGE, 6)) {
            EXPECT_EQ(enter->duration, 90);
            EXPECT_EQ(enter->stageId, "SE001");
            EXPECT_EQ(enter->enemyIds, std::vector<std::string>{"GD004"});
            ASSERT_EQ(enter->rewards.size(), 2u);
            EXPECT_EQ(enter->rewards[1].id, "IM040");
            EXPECT_EQ(enter->rewards[1].q, 1);
            ASSERT_EQ(enter->stageMultipliers.c.size(), 1u);
            EXPECT_FLOAT_EQ(enter->stageMultipliers.c[0].nsm.v, 1.5f);
        }
    });
    // A single step is checked for cp 40 and for an ia of -1, so a negative number has to pass
    // unchanged.
    add("bs", 7, [](const auto& p) {
        if (const auto step = OneRecord<N_BattleStage>(p, CODE::BATTLE_STAGE, 7)) {
            EXPECT_EQ(step->cp, 40);
            EXPECT_EQ(step->ia, -1);
        }
    });
    add("bs", 8, [](const auto& p) {
        if (const auto steps = OneRecord<N_BattleStages>(p, CODE::BATTLE_STAGE, 8)) { EXPECT_EQ(steps->c.at(0).hp, 870); }
    });
    // The content is a bare int, so the sub-command stays 9 while the index 2 travels in obj.
    // Mixing the two up would send the packet to the wrong handler.
    add("bs", 9, [](const auto& p) {
        const N_Packet* packet = One(p, CODE::BATTLE_STAGE, 9);
        if (!packet) return;
        if (const auto* index = Value<int>(*packet)) { EXPECT_EQ(*index, 2); }
    });
    add("bs", 10, [](const auto& p) {
        if (const auto cooldown = OneRecord<N_SkillCooldown>(p, CODE::BATTLE_STAGE, 10)) {
            EXPECT_EQ(cooldown->status, 1);
            EXPECT_EQ(cooldown->skillId, "SH001");
        }
    });
    // The stat itself is the content, and the item it came from is named beside it in msg. The
    // packet list is known to hold one entry here, because OneRecord returned a record.
    add("bs", 11, [](const auto& p) {
        if (const auto stat = OneRecord<N_Stat>(p, CODE::BATTLE_STAGE, 11)) {
            EXPECT_EQ(static_cast<int>(stat->s), 1);
            EXPECT_EQ(stat->v, 50);
            EXPECT_EQ(p[0].msg, "IM040");
        }
    });
    // Same record type as sub-command 11, but the extra value is a number and travels in idx
    // instead of msg.
    add("bs", 13, [](const auto& p) {
        if (const auto stat = OneRecord<N_Stat>(p, CODE::BATTLE_STAGE, 13)) {
            EXPECT_EQ(stat->v, 20);
            EXPECT_EQ(p[0].idx, 1);
        }
    });
    // A quantity of -1 is kept as it is and not clamped to zero.
    add("bs", 14, [](const auto& p) {
        if (const auto item = OneRecord<N_Item>(p, CODE::BATTLE_STAGE, 14)) {
            EXPECT_EQ(item->id, "IM040");
            EXPECT_EQ(item->q, -1);
        }
    });
    add("bs", 16, [](const auto& p) {
        if (const auto items = OneRecord<N_Items>(p, CODE::BATTLE_STAGE, 16)) {
            EXPECT_EQ(items->c.at(0).q, 30);
            EXPECT_EQ(p[0].msg, "SE001");
        }
    });
    // Status and index are separate fields with different values, 1 and -1, so swapping them while
    // decoding would be noticed.
    add("bs", 998, [](const auto& p) {
        if (const auto cancel = OneRecord<N_SkillCancellation>(p, CODE::BATTLE_STAGE, 998)) {
            EXPECT_EQ(cancel->skillId, "SH001");
            EXPECT_EQ(cancel->status, 1);
            EXPECT_EQ(cancel->index, -1);
        }
    });
    add("bs", 999, [](const auto& p) {
        BattleStays(p, CODE::BATTLE_STAGE, 999, "");
        // BattleStays reports a wrong count but does not stop the row, so the size is checked once
        // more before msg is read.
        if (p.size() == 1) { EXPECT_EQ(p[0].msg, "log line"); }
    });
    add("b1", 1, [](const auto& p) { BattleStays(p, CODE::BATTLE_SHADOW, 1, ""); });   // no enemy text
    // One answer to sub-command 2 becomes three packets whose _msg values are 102, 104 and then 2.
    // The end of the battle comes last, so a listener that handles packets in order has the player
    // data before it sees the result.
    add("b1", 2, [](const auto& p) {
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(p[0]._msg, 102);
        EXPECT_EQ(p[1]._msg, 104);
        EXPECT_EQ(p[2]._msg, 2);
        if (const auto player = Record<N_ShadowBattleInformation>(p[0])) { EXPECT_EQ(player->r, 1200); }
        if (const auto state = Record<N_ShadowBattleUserData>(p[1])) { EXPECT_EQ(state->sbi.n, "Bob"); }
        if (const auto end = Record<N_BattleResult>(p[2])) { EXPECT_EQ(end->nbi.bt, 45); }
    });
    add("b1", 6, [](const auto& p) { BattleStays(p, CODE::BATTLE_SHADOW, 6, ""); });
    add("b1", 7, [](const auto& p) {
        if (const auto step = OneRecord<N_BattleStage>(p, CODE::BATTLE_SHADOW, 7)) { EXPECT_EQ(step->cp, 25); }
    });
    add("b1", 9, [](const auto& p) {
        const N_Packet* packet = One(p, CODE::BATTLE_SHADOW, 9);
        if (!packet) return;
        if (const auto* index = Value<int>(*packet)) { EXPECT_EQ(*index, 1); }
    });
    // The rewards are nested three deep: groups, the items of a group, and the list inside them.
    // The outer count is asserted first, because the next lines index into it.
    add("b1", 101, [](const auto& p) {
        if (const auto rewards = OneRecord<N_ShadowBattleRewards>(p, CODE::BATTLE_SHADOW, 101)) {
            ASSERT_EQ(rewards->c.size(), 2u);
            EXPECT_EQ(rewards->c[0].items.c.size(), 2u);
            EXPECT_EQ(rewards->c[0].items.c[1].id, "IM087");
        }
    });
    // The same N_ShadowBattleInformation type that leads the end-of-battle answer arrives alone
    // here, under the same number 102, so one handler can serve both.
    add("b1", 102, [](const auto& p) {
        if (const auto player = OneRecord<N_ShadowBattleInformation>(p, CODE::BATTLE_SHADOW, 102)) { EXPECT_EQ(player->rp, 3); }
    });
    add("b1", 103, [](const auto& p) {
        if (const auto top = OneRecord<N_ShadowBattleInformations>(p, CODE::BATTLE_SHADOW, 103)) { EXPECT_EQ(top->c.size(), 2u); }
    });
    add("b1", 104, [](const auto& p) {
        if (const auto state = OneRecord<N_ShadowBattleUserData>(p, CODE::BATTLE_SHADOW, 104)) { EXPECT_EQ(state->rat, 20); }
    });
    // 104 and 105 carry the same record type, with a different person in sbi, so only the
    // sub-command tells a receiver whose state it is.
    add("b1", 105, [](const auto& p) {
        if (const auto state = OneRecord<N_ShadowBattleUserData>(p, CODE::BATTLE_SHADOW, 105)) { EXPECT_EQ(state->sbi.n, "Cid"); }
    });
    add("b1", 106, [](const auto& p) {
        if (const auto fame = OneRecord<N_ShadowBattleInformations>(p, CODE::BATTLE_SHADOW, 106)) { EXPECT_EQ(fame->c.at(0).n, "Dee"); }
    });
    add("ss", 1, [](const auto& p) {
        if (const auto social = OneRecord<P_Social>(p, CODE::SOCIAL, 1)) {
            EXPECT_EQ(static_cast<int>(social->cmd), 1);
            EXPECT_TRUE(social->socials.c.at(0).IsOnline());
        }
    });
    add("ss", 2, [](const auto& p) {
        if (const auto social = OneRecord<P_Social>(p, CODE::SOCIAL, 2)) {
            EXPECT_EQ(social->social.id, 9);
            EXPECT_EQ(social->social.nn, "Bob");
        }
    });
    // An empty list is still delivered as a packet with a record, so receivers get the chance to
    // clear what they show.
    add("ss", 3, [](const auto& p) {
        if (const auto social = OneRecord<P_Social>(p, CODE::SOCIAL, 3)) { EXPECT_TRUE(social->socials.c.empty()); }
    });
    add("ss", 5, [](const auto& p) {
        if (const auto social = OneRecord<P_Social>(p, CODE::SOCIAL, 5)) { EXPECT_EQ(social->socials.c.size(), 2u); }
    });
    // For sub-commands 10 and 11 the record differs in io, 1 against 0, and the single social
    // field is filled instead of the list.
    add("ss", 10, [](const auto& p) {
        if (const auto social = OneRecord<P_Social>(p, CODE::SOCIAL, 10)) { EXPECT_EQ(social->social.io, 1); }
    });
    add("ss", 11, [](const auto& p) {
        if (const auto social = OneRecord<P_Social>(p, CODE::SOCIAL, 11)) {
            EXPECT_EQ(social->social.io, 0);
            EXPECT_EQ(social->social.nn, "Bob");
        }
    });
    add("ss", 12, [](const auto& p) {
        if (const auto inspect = OneRecord<N_UserInspect>(p, CODE::SOCIAL, 12)) {
            EXPECT_EQ(inspect->nn, "Bob");
            ASSERT_EQ(inspect->AugChipEquipped.size(), 2u);
            EXPECT_EQ(inspect->AugChipEquipped[0].obj.id, "IM064");
        }
    });
    // Counts are asserted from the outside in, one daily entry and then its two rewards, before a
    // reward is read by index.
    add("dai", 1, [](const auto& p) {
        if (const auto daily = OneRecord<P_DailyLogin>(p, CODE::DAILY, 1)) {
            ASSERT_EQ(daily->dailyLogins.c.size(), 1u);
            ASSERT_EQ(daily->dailyLogins.c[0].rewards.size(), 2u);
            EXPECT_EQ(daily->dailyLogins.c[0].rewards[0].q, 500);
        }
    });
    // The record is not inspected, but the call still checks the packet's code, sub-command and
    // status.
    add("tm", {}, [](const auto& p) { OneRecord<N_Movement>(p, CODE::TEST_MOVEMENT, 0); });
    add("act", 1, [](const auto& p) {
        if (const auto ads = OneRecord<N_RewardedAds>(p, CODE::ACTIVITY, 1)) { EXPECT_EQ(ads->q, 5); }
    });
    add("act", 2, [](const auto& p) { NoRecord(p, CODE::ACTIVITY, 2); });
    add("act", 3, [](const auto& p) {
        if (const auto ads = OneRecord<N_RewardedAds>(p, CODE::ACTIVITY, 3)) { EXPECT_EQ(ads->iid, "IM001"); }
    });
    add("act", 4, [](const auto& p) {
        if (const auto list = OneRecord<B_Achievements>(p, CODE::ACTIVITY, 4)) { EXPECT_EQ(list->c.at(0)->n, "First win"); }
    });
    // Sub-commands 5 and 6 share N_Counter but are checked on different fields, c and ct.
    add("act", 5, [](const auto& p) {
        if (const auto counter = OneRecord<N_Counter>(p, CODE::ACTIVITY, 5)) { EXPECT_EQ(counter->c, 3); }
    });
    add("act", 6, [](const auto& p) {
        if (const auto counter = OneRecord<N_Counter>(p, CODE::ACTIVITY, 6)) { EXPECT_EQ(counter->ct, 2); }
    });
    add("act", 7, [](const auto& p) {
        if (const auto counters = OneRecord<N_Counters>(p, CODE::ACTIVITY, 7)) { EXPECT_EQ(counters->c.size(), 2u); }
    });
    add("act", 8, [](const auto& p) {
        if (const auto items = OneRecord<N_Items>(p, CODE::ACTIVITY, 8)) { EXPECT_EQ(items->c.at(0).q, 10); }
    });
    add("act", 9, [](const auto& p) {
        if (const auto items = OneRecord<N_Items>(p, CODE::ACTIVITY, 9)) { EXPECT_EQ(items->c.at(0).q, 50); }
    });
    add("act", 10, [](const auto& p) {
        if (const auto claims = OneRecord<N_CounterClaims>(p, CODE::ACTIVITY, 10)) { EXPECT_EQ(claims->c.at(0).id, "AC001"); }
    });
    add("act", 11, [](const auto& p) {
        if (const auto missions = OneRecord<B_Missions>(p, CODE::ACTIVITY, 11)) { EXPECT_EQ(missions->c.at(0)->sr, "IM001,100"); }
    });
    add("act", 12, [](const auto& p) {
        if (const auto stages = OneRecord<N_TrStages>(p, CODE::ACTIVITY, 12)) { EXPECT_EQ(stages->c.at(0).w, 2); }
    });
    // Two flags with opposite values are compared, so setting both from the same field would fail.
    add("act", 13, [](const auto& p) {
        if (const auto inBattle = OneRecord<N_IsInBattle>(p, CODE::ACTIVITY, 13)) {
            EXPECT_TRUE(inBattle->inBattleStage);
            EXPECT_FALSE(inBattle->inBattleShadowFight);
        }
    });
    // Read as a 64-bit number, like the synchronised time, and exactly 86,400,000 milliseconds
    // later, which is one day.
    add("act", 14, [](const auto& p) {
        const N_Packet* packet = One(p, CODE::ACTIVITY, 14);
        if (!packet) return;
        if (const auto* reset = Value<std::int64_t>(*packet)) { EXPECT_EQ(*reset, 1767312000000); }
    });
    add("act", 15, [](const auto& p) {
        const N_Packet* packet = One(p, CODE::ACTIVITY, 15);
        if (!packet) return;
        if (const auto* n = Value<int>(*packet)) { EXPECT_EQ(*n, 3); }
    });
    add("act", 16, [](const auto& p) {
        if (const auto offers = OneRecord<N_PossibleRewardedAdses>(p, CODE::ACTIVITY, 16)) { EXPECT_EQ(offers->c.at(0).iid, "IM087"); }
    });
    add("act", 442, [](const auto& p) {
        if (const auto login = OneRecord<server::N_Login>(p, CODE::ACTIVITY, 442)) {
            EXPECT_EQ(login->u, "bound-account-7");
            EXPECT_EQ(login->t, "bound-token-7");
        }
    });
    // A bool whose expected value is false. Value returns a pointer, so a missing content (null)
    // stays apart from a false that was really delivered.
    add("act", 443, [](const auto& p) {
        const N_Packet* packet = One(p, CODE::ACTIVITY, 443);
        if (!packet) return;
        if (const auto* flag = Value<bool>(*packet)) { EXPECT_FALSE(*flag); }
    });
    add("act", 444, [](const auto& p) {
        if (const auto ads = OneRecord<N_Ads>(p, CODE::ACTIVITY, 444)) { EXPECT_EQ(ads->msa, 1); }
    });
    // There is no content object; the number 72 travels in idx. A receiver that waits for obj
    // would miss this answer.
    add("act", 445, [](const auto& p) {
        NoRecord(p, CODE::ACTIVITY, 445);
        if (p.size() == 1) { EXPECT_EQ(p[0].idx, 72); }
    });
    add("ml", 1, [](const auto& p) {
        if (const auto mails = OneRecord<N_Mails>(p, CODE::MAIL, 1)) { EXPECT_EQ(mails->c.at(0).f, "Bob"); }
    });
    add("ml", 2, [](const auto& p) { NoRecord(p, CODE::MAIL, 2); });
    // The packet has no record, and the name arrives in msg. Sub-command 2 just above has no
    // record either and checks no text.
    add("ml", 6, [](const auto& p) {
        NoRecord(p, CODE::MAIL, 6);
        if (p.size() == 1) { EXPECT_EQ(p[0].msg, "Bob"); }
    });
    add("ph", 0, [](const auto& p) { NoRecord(p, CODE::PUSH, 0); });
    add("ph", 1, [](const auto& p) {
        if (const auto items = OneRecord<N_Items>(p, CODE::PUSH, 1)) { EXPECT_EQ(items->c.at(0).q, 20); }
    });
    // This command is consumed without a packet, so listeners never hear of it.
    add("pv", {}, [](const auto& p) { Nothing(p); });
    // The record joins what is equipped, gcte, with what is owned, gcti. Sub-commands 2 and 3
    // deliver those halves as records of their own types.
    add("gct", 1, [](const auto& p) {
        if (const auto gct = OneRecord<N_GCT>(p, CODE::VOVOZUV_CODEX_TRAIL, 1)) {
            EXPECT_EQ(gct->gcte.g, "VZ001");
            EXPECT_EQ(gct->gcti.g.size(), 2u);
        }
    });
    add("gct", 2, [](const auto& p) {
        if (const auto inventory = OneRecord<N_GCTInventory>(p, CODE::VOVOZUV_CODEX_TRAIL, 2)) {
            EXPECT_EQ(inventory->t, std::vector<std::string>{"TR001"});
        }
    });
    add("gct", 3, [](const auto& p) {
        if (const auto equipped = OneRecord<N_GCTEquipped>(p, CODE::VOVOZUV_CODEX_TRAIL, 3)) { EXPECT_EQ(equipped->g, "VZ002"); }
    });
    add("gct", 4, [](const auto& p) { NoRecord(p, CODE::VOVOZUV_CODEX_TRAIL, 4); });
    return rows;
}

} // namespace

// Builds a fresh table on each call, so a caller may change its copy without affecting another.
std::vector<Row> Rows() { return MakeRows(); }

// The path starts at the test data folder fixed at build time and climbs two levels to reach the
// devserver script, so it does not depend on the working directory.
std::string ScriptPath() { return std::string(VEXMAR_TEST_DATA_DIR) + "/../../tools/devserver/scripts/decoding.json"; }

// A sub-command of 0 is still a value and gives "ch/0", while a row without one gives just "st".
std::string Name(const std::string& cmd, std::optional<int> c) {
    return c ? cmd + "/" + std::to_string(*c) : cmd;
}

} // namespace decodingrows
