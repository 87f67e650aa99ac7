// The equipment requests and their replies.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/foundation/Param.h"
#include "platform/Json.h"

namespace game {

class EquipmentLogic {
  public:
    using Callback = std::function<void()>;

    // Each request shows the spinner until its reply or failure; while one is waiting, another
    // equipment request is refused (logged, nothing sent). Each reply reports its own request's names.
    // onFail runs when the change fails or its reply lacks its object; false when nothing was sent.
    static bool changeDeck(int deck, Callback cb, Callback onFail = nullptr);
    static void equip(int deck, const std::string& name, Callback cb);
    static void equipReinforce(const std::string& name, int amount);
    static void equipLimitbreak(const std::string& name, int amount);
    // Sends the piece's name as "equipment_name" and "material_one_name", the picks as the other three.
    static void equipTranscend(const std::string& equip, const std::string& select1, const std::string& select2,
                               const std::string& select3);
    static void equipReinforceReset(const std::string& name);
    static void equipTranscendReset(const std::string& name);
    // "to_lock" travels as "True" or "False".
    static void equipTranscendLock(const std::string& name, bool toLock, Callback cb);

    static void afterChangeDeck(const platform::json::Value& body, const Callback& cb);
    static void afterEquip(const platform::json::Value& body, const Callback& cb);
    // Reinforce and limit break: equip_reinforce with [name, false].
    static void afterEquipReinforce(const platform::json::Value& body, const std::string& name);
    static void afterEquipLimitbreak(const platform::json::Value& body, const std::string& name);
    static void afterEquipTraqnscend(const platform::json::Value& body, const std::array<std::string, 4>& names);
    static void afterEquipReinforceReset(const platform::json::Value& body, const std::string& name);
    static void afterEquipTranscendReset(const platform::json::Value& body, const std::string& name);
    static void afterEquipTranscendLock(const platform::json::Value& body, const Callback& cb);

    // An equipment request is waiting for its reply.
    static bool isWaiting() { return waiting_; }
    static void reset() { waiting_ = false; }

  private:
    static bool send(const char* action, const char* reply, const Params& params,
                     std::function<void(const platform::json::Value&)> handle, Callback onFail = nullptr);
    static inline bool waiting_ = false;
};

}  // namespace game
