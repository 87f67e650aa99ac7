// Event bus storage, listener lists and key names.
#include "core/foundation/Updater.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "platform/Reset.h"

namespace game {

namespace {

// Keeps the listeners in one process-wide map from key to entry, an entry holding one list for
// plain listeners and one for array listeners. Adding creates the entry on demand, while removing
// and raising go through a lookup that never creates one, so they do nothing for an unknown key. A
// raise works on a copy of the list, which lets listeners change the bus while it runs. Nothing
// here locks, so adding, removing and raising must all stay on one thread. The names below are
// found by position, so their order must follow the enumeration's numbers.
constexpr const char* kKeyNames[] = {
    "title_init_locale",
    "guardian_levelup",
    "guardian_transcendence",
    "guardian_transforce",
    "guardian_reinforce",
    "guardian_reinforce_reset",
    "guardian_promote",
    "guardian_earn",
    "guardian_deploy",
    "miner_levelup",
    "miner_transcend",
    "miner_hired",
    "harvest_charge",
    "miner_updateSlots",
    "research_upgrade",
    "stage_change",
    "stage_change_10",
    "rebirth",
    "equip_reinforce",
    "equip_transcend",
    "equip_lock",
    "timer_5_sec",
    "resource_change_cash",
    "resource_change_gold",
    "resource_change_flask",
    "resource_change_dragon_gem",
    "resource_change_honor",
    "resource_change_shard",
    "resource_change_material",
    "resource_change_interview_ticket",
    "resource_change_dungeon_resource",
    "resource_change_yellow_gem",
    "resource_change_limited_dungeon_ticket",
    "resource_change_player_gear",
    "resource_change_guild_gear",
    "resource_change_invention_fragment",
    "mail_recv",
    "mail_expired",
    "create_guild_success",
    "guild_info_update",
    "guild_join_success",
    "guild_req_refresh",
    "guild_chat_list_refresh",
    "guild_chat_list_refresh_only",
    "guild_setting_member_refresh",
    "guild_break",
    "guild_welfare_refresh",
    "resource_change_force_coin",
    "creed_depart",
    "creed_battle_start",
    "creed_start_server_finish",
    "creed_init",
    "creed_battle_critical",
    "creed_battle_player_damaged",
    "creed_battle_enemy_damaged",
    "creed_battle_end",
    "creed_close_win_popup",
    "creed_select_relic",
    "creed_change_area",
    "zorv2_dungeon",
    "main_ui_raid_frame_on",
    "main_ui_raid_frame_off",
    "comm_fail",
    "title_simple_popup",
    "title_yesno_popup",
    "title_toast_play",
    "raid_battle_end",
    "battle_win",
    "battle_defeat",
    "goldbox_on",
    "set_main_dmon",
    "close_dmon_info",
    "hero_skin_change",
    "forcefight_battle_end",
    "forcefight_battle_damage",
    "forcefight_end",
    "forcefight_result_popup_close",
    "load_worldmap",
    "load_hq",
    "load_dungeon",
    "load_equipment_store",
    "load_pvp",
    "load_pyramid",
    "load_hero",
    "load_guardian",
    "load_dmon_world",
    "load_creed",
    "load_forcefight",
    "load_invention",
    "exit_hero",
    "quest_aval",
    "event_quest_aval",
    "forcefight_watch_battle",
    "tutorial_message",
    "invention_dungeon_clear",
    "invention_dungeon_change_deck",
    "invention_option_change",
    "invention_disassemble",
    "invention_assemble",
    "invention_equip",
    "resource_change_invention_dungeon_ticket",
    "unload_invention_deck_popup",
    "invention_bookmark",
    "invention_disassemble_select_grade",
    "invention_reinforce_reset",
    "invention_reinforce",
    "dispatch_change_guardian",
    "dispatch_changed",
    "piece_changed",
    "dispatch_new_finished",
    "fragment_changed",
    "get_pvp_battle_count_reward",
    "fade_in_event",
    "banner_link_worldmap",
    "banner_link_market",
    "banner_link_hq",
    "drop_item_flask",
    "drop_item_gold",
    "drop_item_cash",
    "change_sound",
    "update_guide_quest",
    "update_del_corporation_count",
    "change_auto_recruit",
    "guardian_clothes_selected",
    "guardian_clothes_change",
    "hue_agency_compose_material_slot_clicked",
    "hue_agency_compose_list_slot_clicked",
    "hue_agency_ticket_buy",
    "clothes_transcend",
    "clothes_transcend_list_slot_clicked",
    "limited_dungeon_clear",
    "PassContentsUpdate",
    "Pass_reward_receive",
    "PassSeasonUpdate",
    "RemoveAd",
};
// RemoveAd is 134, so the table must hold 135 names. This catches a missing or surplus name but
// not two swapped ones, and a key added after RemoveAd has to take its place here.
static_assert(std::size(kKeyNames) == static_cast<size_t>(Updater::CallbackKey::RemoveAd) + 1);

// The map is built on first use, so code that runs during static initialization in another source
// file can already add listeners, whatever the initialization order.
std::map<Updater::CallbackKey, UpdaterCallback>& callbackDict() {
    static std::map<Updater::CallbackKey, UpdaterCallback> dict;
    return dict;
}

// Uses find rather than operator[], which would insert an empty entry and make hasEntry true for a
// key that never had a listener. The pointer stays valid while other keys are added, because map
// nodes don't move, but not past reset().
UpdaterCallback* findEntry(Updater::CallbackKey key) {
    auto& dict = callbackDict();
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

// The constant exists for its initializer, which registers the reset during static initialization.
const bool kUpdaterReset = platform::onReset([] { Updater::reset(); });

}  // namespace

template <class Fn>
void UpdaterCallback::removeLast(std::vector<Entry<Fn>>& list, const ListenerId& id) {
    // Searching from the back finds the newest match. A reverse iterator's base() is one element
    // past the one it refers to, hence the std::next: in A, B, A the match for A is index 2,
    // base() alone would be the end, and std::next(it).base() is index 2. The erase leaves A, B in
    // their old order.
    auto it = std::find_if(list.rbegin(), list.rend(), [&](const Entry<Fn>& e) { return e.id == id; });
    if (it != list.rend()) list.erase(std::next(it).base());
}

// No search for an equal id is made, so a listener added twice needs two removals before it falls
// silent.
void UpdaterCallback::addCallbackNoParam(ListenerId id, NoParamFn fn) {
    callback.push_back({std::move(id), std::move(fn)});
}

void UpdaterCallback::addCallback(ListenerId id, ParamFn fn) {
    callbackParam.push_back({std::move(id), std::move(fn)});
}

void UpdaterCallback::removeCallbackNoParam(const ListenerId& id) { removeLast(callback, id); }

void UpdaterCallback::removeCallback(const ListenerId& id) { removeLast(callbackParam, id); }

// The lists are copied first: listeners may add or remove listeners, and this entry may move.
void UpdaterCallback::runCallback() {
    // A listener removed by an earlier one is still called in this raise, so its receiver must
    // stay alive until the raise ends; one added meanwhile waits for the next raise. The loop
    // touches nothing but the copy, so it also survives a listener that calls Updater::reset() and
    // destroys this entry.
    const auto listeners = callback;
    for (const auto& e : listeners) e.fn();
}

void UpdaterCallback::runCallbackParam(const ObjectArray* array) {
    // The array is passed on as a bare pointer, null included, so a listener has to test it before
    // use and must not assume it outlives the raise.
    const auto listeners = callbackParam;
    for (const auto& e : listeners) e.fn(array);
}

void Updater::addCallbackNoParam(CallbackKey key, const void* receiver, std::string_view op,
                                 UpdaterCallback::NoParamFn fn) {
    // operator[] creates the entry for a key's first listener, and both kinds of listener share
    // it. The operation name is copied into the id, so the caller's view need only last for this
    // call.
    callbackDict()[key].addCallbackNoParam({receiver, std::string(op)}, std::move(fn));
}

void Updater::addCallback(CallbackKey key, const void* receiver, std::string_view op,
                          UpdaterCallback::ParamFn fn) {
    callbackDict()[key].addCallback({receiver, std::string(op)}, std::move(fn));
}

void Updater::removeCallbackNoParam(CallbackKey key, const void* receiver, std::string_view op) {
    // The id must match the one used when adding, in both receiver address and operation text.
    // Removing the last listener empties the list but keeps the entry.
    if (auto* entry = findEntry(key)) entry->removeCallbackNoParam({receiver, std::string(op)});
}

void Updater::removeCallback(CallbackKey key, const void* receiver, std::string_view op) {
    if (auto* entry = findEntry(key)) entry->removeCallback({receiver, std::string(op)});
}

void Updater::runCallback(CallbackKey key) {
    if (auto* entry = findEntry(key)) entry->runCallback();
}

// The two raises are independent: a key that has listeners of both kinds needs this call and
// runCallback to reach them all.
void Updater::runParamCallback(CallbackKey key, const ObjectArray* array) {
    if (auto* entry = findEntry(key)) entry->runCallbackParam(array);
}

// Stays true after the listeners are removed, until reset() clears the map, so it doesn't tell
// whether a raise would reach anyone.
bool Updater::hasEntry(CallbackKey key) { return findEntry(key) != nullptr; }

void Updater::reset() { callbackDict().clear(); }

const char* callbackKeyName(Updater::CallbackKey key) {
    // The signed conversion lets one range test cover values cast from outside the enumeration:
    // 134 gives "RemoveAd", while -1 and 135 give "unknown".
    const auto i = static_cast<int>(key);
    if (i < 0 || i >= static_cast<int>(std::size(kKeyNames))) return "unknown";
    return kKeyNames[i];
}

}  // namespace game
