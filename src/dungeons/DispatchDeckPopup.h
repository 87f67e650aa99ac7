// The party picker of an expedition: the common deck popup on the party being prepared, with the quest's
// condition indicators above its party and standby tabs; the party holds up to eight.
//
// layout elements (required): PopUP/frame/Title/Text, PopUP/frame/Condition/Text (texts),
// PopUP/frame/Condition/Grid with the 17 indicators, PopUP/frame/Tab/Tab_Menu/Party and Standby (toggles,
// DeckTabUI), PopUP/frame/Tab/Btn_filter (button), PopUP/frame/Scroll (recycling list), PopUP/close_icon,
// dim (buttons)
#pragma once

#include <map>
#include <memory>

#include "dungeons/DispatchConditionUI.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/OwnLayoutDeckPopup.h"

namespace game {

class DispatchDeckPopup : public OwnLayoutDeckPopup {
  public:
    DispatchDeckPopup() : OwnLayoutDeckPopup(UI::Type::dispatch_deck) {}

    std::shared_ptr<Dispatch> dispatch;
    std::shared_ptr<DispatchModel> dm;
    std::map<ConditionType, DispatchConditionUI*> conditionUIDic;

    // {"dispatch": the slot record}.
    static UIParam makeParam(const std::shared_ptr<Dispatch>& dispatch);

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void addParty(const std::string& gType) override;

    void setInfo(bool refresh) override;
    void deploy(const std::string& join, const std::string& exit);

  private:
    void initDispatch();
    void initLocale();
    void labelPartyTab();
    bool dispatchInit_ = false;
    platform::ui::Text* questTitleText_ = nullptr;
};

}  // namespace game
