// The invention requests of the area "invention" and their replies.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace game {

class InventionLogic {
  public:
    using Callback = std::function<void()>;

    // One continuation per request kind, replaced by the next request of that kind.
    static inline Callback pageCb, changeOptionCb, changeOptionConfirmCb, changeOptionCancelCb, disassembleCb,
        assembleCb, inventoryExpandCb, equipCb, unequipCb, _bookmarkCb, _unEquipAllCb, reinforceCb,
        reinforceResetCb;
    // The ids of the disassembly and assembly in flight, removed from the store by their replies.
    static inline std::vector<int64_t> disassembleIDArr;
    static inline std::array<int64_t, 5> assembleIDArr{-1, -1, -1, -1, -1};

    static void page(Callback cb);
    static void changeOption(int64_t inventionId, Callback cb);
    static void changeOptionConfirm(int64_t inventionId, Callback cb);
    static void changeOptionCancel(int64_t inventionId, Callback cb);
    // Sends the ids joined by ",".
    static void disassemble(const std::vector<int64_t>& inventionIDArr, Callback cb);
    // -1 for an empty place.
    static void assemble(int64_t inventionID1, int64_t inventionID2, int64_t inventionID3, int64_t inventionID4,
                         int64_t inventionID5, Callback cb);
    static void inventoryExpand(Callback cb);
    static void equip(const std::string& guardianType, int slot, int64_t inventionId, Callback cb);
    static void unequip(const std::string& guardianType, int slot, Callback cb);
    static void bookmark(int64_t inventionId, int bookmark, Callback cb);
    static void UnEquipAll(Callback cb, const std::string& guardianType);
    // No spinner. noReply runs instead of the continuation when the request fails, its reply lacks the
    // response object or nothing could be sent.
    static void invenReinforce(int64_t inventionId, int amount, Callback cb, Callback noReply = nullptr);
    // No spinner; raises invention_reinforce_reset and resource_change_material after the continuation.
    static void invenReinforceReset(int64_t invenId, Callback cb, Callback noReply = nullptr);

    // ---- the soul station. One continuation per kind, stored at the send; none runs nothing.
    static inline Callback shopPageCb, shopBuyCb, refreshCb;
    // No spinner; logs "island_store_enter" after the continuation.
    static void shopPage(Callback cb);
    // type is a shop's name ("disassemble", "shard", "material"); logs "island_store_purchase" after the
    // continuation, then the spinner ends.
    static void shopBuy(const std::string& type, int idx, Callback cb);
    static void shopRefresh(const std::string& type, bool isCash, Callback cb);

    static void reset();
};

}  // namespace game
