#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Well-known ids, the request-code table (code to extension command name and back) and the
/// analytics event names.
class N_Constants {
public:
    static constexpr const char* BASIC_ATTACK = "SH043";
    static constexpr const char* TUTORIAL_STAGE = "SE999";
    static constexpr const char* RENAME_TICKET = "IM175";
    static constexpr const char* BIT = "IM001";
    static constexpr const char* CRYSTAL = "IM087";
    static constexpr const char* ENERGY = "IM002";
    static constexpr const char* BATTLE_TOKEN = "IM174";

    /// Torqa detail ids that screens mark as new. No list is set, so no Torqa counts as new.
    static inline const std::optional<std::vector<std::string>> NEW_TORQAS{};
    static bool IsNewTorqa(std::string_view torqaDetailId);

    /// The maker's video channel, opened by a screen button: the setting "app.videoChannelUrl".
    static std::string YoutubeChannel();

    class REQUEST {
    public:
        enum class CODE : std::int32_t {
            NONE = 0,
            SYNC_TIME = 1,
            POST_LOGIN = 2,
            CHAT = 3,
            SYNC_WORKSHOP = 4,
            USER_ACTIVITY = 5,
            EQUIPPED = 6,
            REFRESH_SHOP = 7,
            REFRESH_NEWS = 8,
            DO_EXCHANGE = 9,
            BATTLE_STAGE = 10,
            BATTLE_SHADOW = 11,
            SOCIAL = 13,
            DAILY = 14,
            TEST_MOVEMENT = 15,
            KICK = 16,
            ACTIVITY = 17,
            MAIL = 18,
            PUSH = 19,
            PVP = 20,
            VOVOZUV_CODEX_TRAIL = 21,
        };

        /// Code to extension command name; empty until `InitDict`.
        static inline std::map<CODE, std::string> CODES;
        /// Extension command name to code; empty until `InitDict`.
        static inline std::map<std::string, CODE, std::less<>> SEDOC;

        /// Fills both tables (again, with the same content, when called twice). Called by the game
        /// controller before any request is built.
        static void InitDict();
        /// The member name of a code ("SYNC_TIME"), or its number for a value without a member.
        static std::string CodeName(CODE code);
    };

    /// Analytics events; the member names are sent as event names.
    enum class ANALYTICS : std::int32_t {
        BUY_ITEM = 0,
        BUILD_BLUEPRINT = 2,
        EVO_TORQA = 3,
        INITIALIZER_START = 4,
        LOADING_COMPLETED = 5,
        ON_CONNECTED = 6,
        OPEN_TORQA_SHOP = 7,
        FIRST_LOGIN = 8,
        ON_TUTORIAL_LOADED = 9,
        ON_TUTORIAL_FIRST_NEXT = 10,
        ON_TUTORIAL_FIRST_NEXT_CLICKED = 11,
        SHARE_RESULT_WIN = 12,
        SHARE_RESULT_LOSE = 13,
        DO_DOUBLE_REWARDS = 14,
        ON_SUCCESS_DOUBLE_REWARDS = 15,
        OPEN_REWARDED_ADS_POPUP_SHOP = 16,
        WATCH_ADS_FROM_HOME = 17,
        WATCH_ADS_FROM_SHOP = 18,
        WATCH_ADS_FROM_LOSE_SCREEN = 19,
        OPEN_CROSS_PROMOTION_VIDEO = 20,
        CLICK_CROSS_PROMOTION_VIDEO = 21,
        CHOOSE_PLAY_VEXMAR = 22,
        CHOOSE_PLAY_RONDIX = 23,
        EXIT_GAME_ON_GAME_SELECTION = 24,
    };
    /// The event name of an analytics member ("BUY_ITEM"); its number for a value without one.
    static std::string AnalyticsName(ANALYTICS event);
};
