// The process-wide event bus: listeners per key, raised on the main thread, with or without an object array.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/foundation/ObjectArray.h"

namespace game {

// The listeners of one key: those without argument and those taking an object array (null when absent).
class UpdaterCallback {
public:
    // A listener is its receiver together with its operation; equal ids are the same listener.
    struct ListenerId {
        const void* receiver = nullptr;
        std::string op;
        bool operator==(const ListenerId&) const = default;
    };
    using NoParamFn = std::function<void()>;
    using ParamFn = std::function<void(const ObjectArray*)>;

    // Appends; a listener already there runs once more per raise.
    void addCallbackNoParam(ListenerId id, NoParamFn fn);
    void addCallback(ListenerId id, ParamFn fn);
    // Takes out the last-added occurrence; an unknown listener is left alone.
    void removeCallbackNoParam(const ListenerId& id);
    void removeCallback(const ListenerId& id);

    // Call the listeners present when the raise starts, in order of adding. A listener that throws
    // ends the raise and the exception reaches the caller.
    void runCallback();
    void runCallbackParam(const ObjectArray* array);

private:
    template <class Fn>
    struct Entry {
        ListenerId id;
        Fn fn;
    };
    template <class Fn>
    static void removeLast(std::vector<Entry<Fn>>& list, const ListenerId& id);

    std::vector<Entry<NoParamFn>> callback;
    std::vector<Entry<ParamFn>> callbackParam;
};

template <class M, class T>
concept UpdaterNoParamMember = std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*>;
template <class M, class T>
concept UpdaterParamMember =
    std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*, const ObjectArray*>;

class Updater {
public:
    enum class CallbackKey : int {
        title_init_locale = 0,
        guardian_levelup = 1,
        guardian_transcendence = 2,
        guardian_transforce = 3,
        guardian_reinforce = 4,
        guardian_reinforce_reset = 5,
        guardian_promote = 6,
        guardian_earn = 7,
        guardian_deploy = 8,
        miner_levelup = 9,
        miner_transcend = 10,
        miner_hired = 11,
        harvest_charge = 12,  // kept for its number; nobody raises it
        miner_updateSlots = 13,
        research_upgrade = 14,
        stage_change = 15,
        stage_change_10 = 16,
        rebirth = 17,
        equip_reinforce = 18,
        equip_transcend = 19,
        equip_lock = 20,
        timer_5_sec = 21,
        resource_change_cash = 22,
        resource_change_gold = 23,
        resource_change_flask = 24,
        resource_change_dragon_gem = 25,
        resource_change_honor = 26,
        resource_change_shard = 27,
        resource_change_material = 28,
        resource_change_interview_ticket = 29,
        resource_change_dungeon_resource = 30,
        resource_change_yellow_gem = 31,
        resource_change_limited_dungeon_ticket = 32,
        resource_change_player_gear = 33,
        resource_change_guild_gear = 34,
        resource_change_invention_fragment = 35,
        mail_recv = 36,
        mail_expired = 37,
        create_guild_success = 38,
        guild_info_update = 39,
        guild_join_success = 40,
        guild_req_refresh = 41,
        guild_chat_list_refresh = 42,
        guild_chat_list_refresh_only = 43,
        guild_setting_member_refresh = 44,
        guild_break = 45,
        guild_welfare_refresh = 46,
        resource_change_force_coin = 47,  // kept for its number; nobody raises it
        creed_depart = 48,
        creed_battle_start = 49,
        creed_start_server_finish = 50,
        creed_init = 51,
        creed_battle_critical = 52,
        creed_battle_player_damaged = 53,
        creed_battle_enemy_damaged = 54,
        creed_battle_end = 55,
        creed_close_win_popup = 56,
        creed_select_relic = 57,
        creed_change_area = 58,
        zorv2_dungeon = 59,  // kept for its number; nobody raises it
        main_ui_raid_frame_on = 60,
        main_ui_raid_frame_off = 61,
        comm_fail = 62,
        title_simple_popup = 63,
        title_yesno_popup = 64,
        title_toast_play = 65,
        raid_battle_end = 66,
        battle_win = 67,
        battle_defeat = 68,
        goldbox_on = 69,
        set_main_dmon = 70,
        close_dmon_info = 71,
        hero_skin_change = 72,
        forcefight_battle_end = 73,
        forcefight_battle_damage = 74,
        forcefight_end = 75,
        forcefight_result_popup_close = 76,
        load_worldmap = 77,
        load_hq = 78,  // kept for its number; nobody raises it
        load_dungeon = 79,
        load_equipment_store = 80,
        load_pvp = 81,
        load_pyramid = 82,
        load_hero = 83,
        load_guardian = 84,
        load_dmon_world = 85,
        load_creed = 86,
        load_forcefight = 87,
        load_invention = 88,
        exit_hero = 89,
        quest_aval = 90,
        event_quest_aval = 91,
        forcefight_watch_battle = 92,
        tutorial_message = 93,
        invention_dungeon_clear = 94,
        invention_dungeon_change_deck = 95,
        invention_option_change = 96,
        invention_disassemble = 97,
        invention_assemble = 98,
        invention_equip = 99,
        resource_change_invention_dungeon_ticket = 100,
        unload_invention_deck_popup = 101,
        invention_bookmark = 102,
        invention_disassemble_select_grade = 103,
        invention_reinforce_reset = 104,
        invention_reinforce = 105,
        dispatch_change_guardian = 106,
        dispatch_changed = 107,
        piece_changed = 108,
        dispatch_new_finished = 109,
        fragment_changed = 110,
        get_pvp_battle_count_reward = 111,  // kept for its number; nobody raises it
        fade_in_event = 112,
        banner_link_worldmap = 113,
        banner_link_market = 114,
        banner_link_hq = 115,
        drop_item_flask = 116,
        drop_item_gold = 117,
        drop_item_cash = 118,
        change_sound = 119,
        update_guide_quest = 120,
        update_del_corporation_count = 121,
        change_auto_recruit = 122,
        guardian_clothes_selected = 123,
        guardian_clothes_change = 124,
        hue_agency_compose_material_slot_clicked = 125,
        hue_agency_compose_list_slot_clicked = 126,
        hue_agency_ticket_buy = 127,
        clothes_transcend = 128,
        clothes_transcend_list_slot_clicked = 129,
        limited_dungeon_clear = 130,
        PassContentsUpdate = 131,
        Pass_reward_receive = 132,
        PassSeasonUpdate = 133,
        RemoveAd = 134,
    };

    // Member-function listeners, identified by (receiver, member function):
    //   Updater::addCallbackNoParam(key, this, &MainUI::onStageChange);
    //   Updater::removeCallback(key, this, &MainUI::onStageChange);
    // removeCallback picks the list from the member function's signature.
    template <class T, class M>
        requires UpdaterNoParamMember<M, T>
    static void addCallbackNoParam(CallbackKey key, T* receiver, M op) {
        addCallbackNoParam(key, receiver, memberOpId(op), [receiver, op] { (receiver->*op)(); });
    }
    template <class T, class M>
        requires UpdaterParamMember<M, T>
    static void addCallback(CallbackKey key, T* receiver, M op) {
        addCallback(key, receiver, memberOpId(op),
                    [receiver, op](const ObjectArray* a) { (receiver->*op)(a); });
    }
    template <class T, class M>
        requires UpdaterNoParamMember<M, T>
    static void removeCallback(CallbackKey key, T* receiver, M op) {
        removeCallbackNoParam(key, receiver, memberOpId(op));
    }
    template <class T, class M>
        requires UpdaterParamMember<M, T>
    static void removeCallback(CallbackKey key, T* receiver, M op) {
        removeCallback(key, receiver, memberOpId(op));
    }

    // Function listeners, identified by an explicit receiver and operation name.
    static void addCallbackNoParam(CallbackKey key, const void* receiver, std::string_view op,
                                   UpdaterCallback::NoParamFn fn);
    static void addCallback(CallbackKey key, const void* receiver, std::string_view op,
                            UpdaterCallback::ParamFn fn);
    static void removeCallbackNoParam(CallbackKey key, const void* receiver, std::string_view op);
    static void removeCallback(CallbackKey key, const void* receiver, std::string_view op);

    // Raises the key for its listeners without argument.
    static void runCallback(CallbackKey key);
    // Raises the key for its array listeners; each gets this same array (null when absent).
    static void runParamCallback(CallbackKey key, const ObjectArray* array);
    static void runParamCallback(CallbackKey key, const ObjectArray& array) { runParamCallback(key, &array); }

    // True once a listener of either kind has been added for the key.
    static bool hasEntry(CallbackKey key);
    static void reset();

private:
    template <class M>
    static std::string memberOpId(M op) {
        std::string id = "&";
        id += typeid(M).name();
        id.push_back(':');
        char bytes[sizeof(M)];
        std::memcpy(bytes, &op, sizeof(M));
        id.append(bytes, sizeof(M));
        return id;
    }
};

// The key's name as written in the enumeration, or "unknown".
const char* callbackKeyName(Updater::CallbackKey key);

}  // namespace game
