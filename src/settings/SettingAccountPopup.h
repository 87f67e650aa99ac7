// The account popup: one slot per player of this device; picking one makes it the current player. Its
// create button makes a further account (after a question) and picks it, unless the device holds the
// most players it may.
//
// layout elements (all required): Popup/List (node the slots go under), Popup/btn_create,
// Popup/btn_close (buttons). Slot layout "ui/Setting/SettingAccountSlot": its root (button), Name,
// Level (texts).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Layout.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class SettingAccountPopup : public UI {
  public:
    using Callback = std::function<void()>;

    static constexpr int MAX_ACCOUNT = 3;  // players a device may hold before creation is refused
    static constexpr const char* SLOT_LAYOUT = "ui/Setting/SettingAccountSlot";

    Callback selectCallback;
    bool isTitle = false;
    platform::GameObject* slotParent = nullptr;
    // The slots in the order of Setting::player_ids; slots beyond the ids are hidden.
    std::vector<std::shared_ptr<platform::GameObject>> slots;
    bool onInit = false;

    // Keys "selectCallback" (run after a player was picked) and "isTitle" (opened from the title).
    static UIParam makeParam(std::function<void()> selectCallback, bool isTitle);

    // One slot per id of Setting::player_ids, with the name and level of Setting::player_dic (empty for
    // an id without a record).
    void build(const UIParam& param) override;
    void onDestroy() override;

    void init();
    // Sets Setting::player_id, runs selectCallback and closes the popup.
    void onSelect(int playerId);
    // Refused with "HAVE_MAX_ACCOUNT" at MAX_ACCOUNT players or more; otherwise asks, then creates an
    // account and picks it.
    void onClickCreate();
    void onClickClose();

    // The ids of Setting::player_ids, first to last; parts that are no number are dropped.
    static std::vector<int> playerIds();

  private:
    void buildSlot(platform::GameObject& slot, int playerId);
    std::shared_ptr<const platform::ui::Layout> slotLayout_;
    std::vector<int> slotIds_;
    PopupButton create_, close_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game
