// Local notifications: one per kind for the moment the mine's harvest store, the tower tickets or the
// dungeon tickets are full, and pushed messages shown on the device; all governed by the "PUSH" setting.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace game {

class NotiControl {
public:
    // The kind of a scheduled notification; the value is also its id with the platform.
    enum class NotiEnum { mine = 0, tower = 1, dungeon = 2 };

    // Set once initNotification ran; only logged.
    static inline bool onInitNoti = false;

    // Seconds until a kind's store is full (0 when it is full or no time is left); none while the
    // content's record is not loaded. The owning content sets it: the mine from
    // CommandCenterDataSet::player_mine (getHarvestMaxLeftTick), the tower from TowerDataSet::player_tower
    // (getMaxTicketTick), the dungeon from DungeonDataSet::player_dungeon (getMaxTicketTick).
    using FullTickSource = std::function<std::optional<int>()>;
    static void setFullTickSource(NotiEnum kind, FullTickSource source);
    // The owning content's source, installed once per process: every reset puts it back.
    static bool installFullTickSource(NotiEnum kind, FullTickSource source);

    // At start-up (not on China builds): cancels every scheduled notification.
    static void initNotification();
    // Schedules the kind's notification for the moment its store is full, replacing the earlier one.
    // Nothing happens with push off, with the content not loaded, or when the store is full already.
    static void setNotification(NotiEnum kind);
    // Shows a pushed message as a local notification one second later (push on only).
    static void setNotification(const std::string& title, const std::string& body);
    // Schedules one notification due after seconds; the id form first cancels the one with that id.
    static void sendNotification(int seconds, const std::string& title, const std::string& text);
    static void sendNotification(int id, int seconds, const std::string& title, const std::string& text);
    // Cancels every scheduled notification, or the one of a kind.
    static void clearNotification();
    static void clearNotification(NotiEnum kind);

    // The preference "PUSH" ("True" or "False", absent meaning on).
    static bool isPushEnabled();

    static void reset();
};

}  // namespace game
