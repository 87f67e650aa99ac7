// The equipment pick list: the owned pieces of one grade and part as icon slots with have / need counts;
// pieces that may not be picked show as selected; a pick is reported to the opener and closes the list.
//
// layout elements ("Common/UI-PopUp-SlotList"), all required: PopUp/Title (text), PopUp/Scroll (scroll
// view) with Viewport/Content (the entries' parent), PopUp/btn_Exit (button).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "equipment/EquipListSlot.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class EquipmentListUI : public UI {
  public:
    enum class EquipListType { transcend = 0 };
    using SelectCb = std::function<void(const std::string&)>;
    using EquipmentList = std::vector<std::shared_ptr<Equipment>>;

    SelectCb selectCb;
    std::map<std::string, EquipListSlot*> curSlotDict;  // entries by equipment name

    // param: [0] grade (int), [1] part (string).
    static UIParam makeParam(const std::string& title, EquipListType type, ObjectArray param, SelectCb cb,
                             EquipmentList unableList, int needCount);

    void build(const UIParam& param) override;
    void linkCallback() override {}
    void unlinkCallback() override {}
    void reloadLocale() override;
    void onDestroy() override;

    void buildTranscendIngredient(int grade, const std::string& type, const EquipmentList& unableList, int needCount);
    void selectSlotCb(const std::string& name);
    void onClickExit();

  private:
    void init();
    bool onInit_ = false;
    platform::ui::Text* title_ = nullptr;
    platform::ui::ScrollRect* scroll_ = nullptr;
    platform::GameObject* content_ = nullptr;
    PopupButton close_;
};

}  // namespace game
