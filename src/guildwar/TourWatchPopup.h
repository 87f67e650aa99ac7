// The tournament's live wars, one league at a time, asked anew at each opening; a chosen war is handed to
// the lobby (forcefight_watch_battle), which opens the war screen watching it.
//
// layout "ForceFight/UI-PopUp-WatchaGame" (each logged when missing), under PopUp/frame: title/Text,
// League/LeagueFrame/Text (texts); League/Btn_prev, League/Btn_next (buttons);
// frame_List/ScrollView/Viewport/Content (row parent) with the layout's own row Slot, hidden at set-up;
// btn (button) with btn/Text and btn/frame/Text; PopUp/close_icon (button).
// A row ("ForceFight/TourWatchSlot", made under the row parent as Slot0, Slot1 ...): frame/Text_Battle (text), frame/DeptInfo and frame/DeptInfo_Enemy (guild panels), frame/SelectFrame
// (object), frame/btn_this (button). A guild panel: Text_name (text), DeptEmblem (object),
// DeptEmblem/Emblem (image), DeptEmblem/Group/icon_magi, DeptEmblem/Group/icon_mecha (objects).
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "guildwar/TournyRecords.h"
#include "platform/Engine.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

// One guild of a live war.
class WatchGuildSlot : public platform::Component {
  public:
    bool onInit = false;
    platform::ui::Text* textName = nullptr;
    platform::ui::Image* imgEmblem = nullptr;
    platform::GameObject* objMagi = nullptr;
    platform::GameObject* objMecha = nullptr;
    platform::GameObject* objEmblem = nullptr;

    void initUI();
    void initLocale();
    // Name (escaped), emblem and legion icon; without a guild the name is empty and the emblem hidden.
    void Build(const TournyGuild* guild);
};

// One live war: the heading of its round and place, the two guilds (the first on the left), the selection
// frame.
class WarchMainSlot : public platform::Component {
  public:
    using Callback = std::function<void(WarchMainSlot*)>;
    static constexpr const char* kLayout = "ui/ForceFight/TourWatchSlot";

    bool onInit = false;
    platform::ui::Text* textBattle = nullptr;
    WatchGuildSlot* guildLeft = nullptr;
    WatchGuildSlot* guildRight = nullptr;
    platform::GameObject* objSelect = nullptr;
    std::shared_ptr<TournyMatchView> curViewOne;
    Callback callback;

    void initUI();
    void initLocale();
    // Keeps the match and the callback, hides the selection frame, writes the heading for rounds 4 to 7
    // (others keep theirs) and builds both guild panels.
    void Build(int round, std::shared_ptr<TournyMatchView> match, Callback onSelect);
    void setSelect(bool on);
    // Click sound kind 1, then the callback with this row.
    void onClickThis();
    void onDestroy() override;

  private:
    PopupButton btn_;
};

class TourWatchPopup : public UI {
  public:
    bool onInit = false;
    int curRound = 0;   // of the last reply; 0 none
    int curLeague = 1;  // from 1
    int maxLeague = 0;  // league entries of the last reply
    WarList<TournyMatchLeagueView> watchList;
    std::shared_ptr<TournyMatchView> selectOne;  // changed only by a new choice
    std::map<int, WarchMainSlot*> slotDict;      // by row index from 0
    platform::ui::Text* textTitle = nullptr;
    platform::ui::Text* textLeague = nullptr;
    platform::ui::Text* textWatch = nullptr;
    platform::ui::Text* textLive = nullptr;
    platform::GameObject* objContent = nullptr;
    platform::GameObject* objSlot = nullptr;  // the layout's own row, hidden

    // Clears the list and asks for the live wars; the reply fills it.
    void build(const UIParam& param) override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    // The payload of "tourny/TournyWatchLive": its round and league list, then BuildList.
    void afterCall(const platform::json::Value& response);
    // The matches of curLeague (the league argument is not read); nothing while curRound is 0.
    void BuildList(int league = 0);
    void ClearSlot();
    void selectSLot(WarchMainSlot* row);
    void onClickPrev();
    void onClickNext();
    void onClickClose();
    // Refused with a toast unless watching is open and an unfinished war is chosen; otherwise closes and
    // raises forcefight_watch_battle with the war id.
    void onClickWatch();

  private:
    WarchMainSlot* slotAt(int index);
    std::weak_ptr<platform::GameObject> handle() const;
    PopupButton prev_, next_, watch_, close_;
};

}  // namespace game
