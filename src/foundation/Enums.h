#pragma once
#include <cstdint>

/// Sub-command and value vocabularies shared by requests, answers, records and tables. Values are
/// the ones on the wire and in the tables; several are not consecutive.
class Enums {
public:
    /// "c" of the battle commands "bs" and "b1".
    enum class BATTLE_COMMAND : std::int32_t {
        NONE = 0,
        BEGIN = 1,
        END = 2,
        ATTACKING = 3,
        ATTACKED = 4,
        CASTING_SKILL = 5,
        ENTER_BATTLE = 6,
        COLLIDING_OBSTACLE = 7,
        COLLIDING_TORQA = 8,
        GET_ENEMY = 9,
        SKILL_COOLDOWN = 10,
        USE_ITEM = 11,
        LOCATION = 12,
        GET_STAT = 13,
        ITEM_COOLDOWN = 14,
        SYNC = 15,
        GET_DROP_ITEMS = 16,
        CANCEL_SKILL = 998,
        LOG = 999,
    };

    /// "c" of "b1", beside the battle commands.
    enum class SHADOW_BATTLE_COMMAND : std::int32_t {
        NONE = 0,
        GET_REWARDS = 101,
        GET_INFO_PLAYER = 102,
        GET_TOP_10 = 103,
        GET_ENEMY = 104,
        REFRESH_ENEMY = 105,
        GET_HALL_OF_FAME = 106,
    };

    /// "c" of "su".
    enum class USER_ACTIVITY_COMMAND : std::int32_t {
        NONE = 0,
        SYNC = 1,
        CHOOSE_TORQA = 2,
        CHOOSE_AVATAR = 3,
        TUTORIAL_STEP = 4,
        USE_ITEM = 5,
        SELL_ITEM = 6,
        SYNC_DAILY_REWARDS = 7,
        SKIP_TUTORIAL = 8,
    };

    /// "c" of "act".
    enum class ACTIVITY_COMMAND : std::int32_t {
        NONE = 0,
        REWARDED_ADS_GET = 1,
        REWARDED_ADS_START = 2,
        REWARDED_ADS_END = 3,
        ACHIEVEMENT_GET = 4,
        COUNTER_UPDATE = 5,
        COUNTER_COMPLETE = 6,
        COUNTER_GET = 7,
        ACHIEVEMENT_CLAIM = 8,
        MISSION_CLAIM = 9,
        COUNTER_CLAIM_GET = 10,
        MISSION_GET = 11,
        STAGE_GET = 12,
        IS_ON_BATTLE = 13,
        SHADOW_FIGHT_RESET_TIME = 14,
        REWARDED_ADS_END_BATTLE = 15,
        REWARDED_ADS_POSSIBLE_REWARDS = 16,
        BIND_ACCOUNT = 442,
        M = 443,
        N = 444,
        LATEST_VERSION = 445,
        FEEDBACK = 911,
    };

    /// "c" of "eqp".
    enum class EQUIPPED_COMMAND : std::int32_t {
        NONE = 0,
        SYNC = 1,
        CHANGE_TORQA = 2,
        CHANGE_ITEMS = 3,
        CHANGE_AUG_CHIPS = 4,
        OPEN_SLOT = 5,
    };

    /// "c" of "gct".
    enum class GCT_COMMAND : std::int32_t {
        NONE = 0,
        SYNC_ALL = 1,
        SYNC_INVENTORY = 2,
        SYNC_EQUIPPED = 3,
        SET_VOVOZUV = 4,
        SET_CODEX = 5,
        SET_TRAIL = 6,
        UPGRADE_VOVOZUV = 7,
        UPGRADE_TRAIL = 8,
    };

    /// "c" of "ss".
    enum class SOCIAL_COMMAND : std::int32_t {
        NONE = 0,
        SYNC = 1,
        ADD = 2,
        ACCEPT = 3,
        REJECT = 4,
        SEARCH = 5,
        BLACKLIST = 6,
        APPLICATION_LIST = 7,
        GET = 8,
        REMOVE = 9,
        ONLINE = 10,
        OFFLINE = 11,
        INSPECT = 12,
    };

    /// "c" of "ml".
    enum class MAIL_COMMAND : std::int32_t {
        NONE = 0,
        SYNC = 1,
        SEND = 2,
        READ = 3,
        GET_ATTACHMENT = 4,
        DELETE = 5,
        RECEIVE = 6,
    };

    /// "c" of "ch".
    enum class CHAT_COMMAND : std::int32_t {
        PUBLIC = 0,
        PRIVATE = 1,
        BROADCAST = 2,
        HISTORY_PUBLIC_CHAT = 3,
    };

    /// "c" of "dai".
    enum class DAILY_COMMAND : std::int32_t {
        NONE = 0,
        GET_DAILY_LOGIN_LIST = 1,
    };

    /// "c" of "ph".
    enum class PUSH_COMMAND : std::int32_t {
        NOE = 0,
        ITEM = 1,
    };

    /// How a skill use is reported in a battle request.
    enum class SKILL_COMMAND : std::int32_t {
        NONE = 0,
        CAST = 1,
        CALCULATE = 2,
        CAST_AND_CALCULATE = 3,
    };

    enum class BATTLE_TYPE : std::int32_t {
        NONE = 0,
        NORMAL_MODE = 1,
        GAUNTLET_MODE = 2,
        SHADOW_BATTLE = 3,
    };

    enum class QUICK_BATTLE_TYPE : std::int32_t {
        PVE = 0,
        PVP = 1,
    };

    /// `N_Stat` "s".
    enum class STAT_MODIFIER : std::int32_t {
        NONE = 0,
        ATK = 1,
        B_ATK = 2,
        MSPD = 3,
        B_MSPD = 4,
        HP = 5,
        B_HP = 6,
        ARMOR = 7,
        B_ARMOR = 8,
        CHARGE_RATE = 9,
        B_CHARGE_RATE = 10,
        CHARGE_POWER = 11,
        B_CHARGE_POWER = 12,
        POSITION = 13,
        SCALE = 14,
        ROTATION = 15,
        DAMAGE = 16,
        SKILL = 17,
        PURIFY = 18,
    };

    /// `N_Effect` "s".
    enum class EFFECT_MODIFIER : std::int32_t {
        NONE = 0,
        BUFF_OR_DEBUFF = 1,
        DEAL_DAMAGE = 2,
        INVINCIBLE = 3,
        SWAP = 4,
        TRANSFORM = 5,
        CONTROL = 6,
        SUMMON = 7,
        GHOST = 8,
        DISABLE = 9,
        ACTION_OVER_TIME = 10,
    };

    /// `N_Effect` "st".
    enum class SUMMON_TYPE : std::int32_t {
        NONE = 0,
        SKILL = 1,
        TORQA = 2,
        ACTOR_TORQA = 3,
        TARGET_TORQA = 4,
    };

    /// `N_Effect` "tb".
    enum class TRIGGERED_BY : std::int32_t {
        NONE = 0,
        COLLISION = 1,
    };

    /// `N_Effect` "eb".
    enum class ENDED_BY : std::int32_t {
        NONE = 0,
        DURATION = 1,
        COLLISION = 2,
        DURATION_AND_COLLISION = 3,
    };

    /// `N_Effect` "ic".
    enum class IGNORE_COLLISION : std::int32_t {
        NONE = 0,
        ALL_COLLISION = 1,
        TORQA_COLLISION = 2,
        OBSTACLE_COLLISION = 3,
    };

    /// `N_Effect` "op".
    enum class OPERATOR : std::int32_t {
        NONE = 0,
        ADD = 1,
        SUBSTRACT = 2,
        EQUAL = 3,
    };

    /// `N_Effect` "dh" and "dv".
    enum class DIRECTION : std::int32_t {
        NONE = 0,
        ACTOR_HORIZONTAL = 1,
        ACTOR_VERTICAL = 2,
        TARGET_HORIZONTAL = 3,
        TARGET_VERTICAL = 4,
    };

    /// `N_Social` "st".
    enum class SOCIAL_STATUS : std::int32_t {
        BLACKLIST = -2,
        REJECT = -1,
        NONE = 0,
        PENDING = 1,
        APPROVE = 2,
    };

    /// Reason of a refused login.
    enum class LOGIN_ERROR : std::int32_t {
        NONE = 0,
        INVALID_TOKEN = 1,
        INVALID_UNIQUEID = 2,
        UPDATE_CLIENT = 3,
        SERVER_MAINTENANCE = 4,
    };

    /// Client platform code.
    enum class PLATFORM : std::int32_t {
        NONE = 0,
        ANDROID = 1,
        IOS = 2,
        SMARTPASS = 3,
        STEAM = 4,
        ANDROID_HD = 5,
        IOS_HD = 6,
    };

    /// The platform code the latest-version request sends as "p": always ANDROID, the client kind
    /// the game server knows this app as.
    static PLATFORM GetPlatform();
};
