// The guild tab's half for a player without a guild: the recommended guilds at each showing or a search's
// result, one row per guild by position, and the search, create, ranking and refresh buttons. Attached by
// the guild tab to its "DeptList" object, which calls initUI once, initLocale after a language change and
// Build whenever it shows the panel.
//
// elements below the panel (each logged when missing): btn_DeptSearch/button, btn_DeptCreation/button,
// btn_DeptRanking/button, btn_Refresh (buttons); btn_DeptSearch/Text, btn_DeptCreation/Text (texts);
// btn_Refresh (image, its fill shows the refresh cooldown); DeptListScrollView (scroll view) with
// Viewport/Content, the rows' parent. Row template "guild_slot".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "guild/GuildListSlot.h"
#include "guild/GuildRecords.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "shell/ui/PopupButton.h"

namespace platform::ui {
class Image;
class ScrollRect;
class Text;
}  // namespace platform::ui

namespace game {

class GuildListPanel : public platform::Component {
  public:
    platform::ui::Button* btnSearch = nullptr;
    platform::ui::Button* btnCreate = nullptr;
    platform::ui::Button* btnRanking = nullptr;
    platform::ui::Button* btnRefresh = nullptr;
    platform::ui::Image* imgRefresh = nullptr;
    platform::ui::ScrollRect* screctMain = nullptr;
    platform::GameObject* trContent = nullptr;
    bool onInit = false;
    std::vector<std::shared_ptr<Guild>> guildList;  // the list shown last
    std::map<int, GuildListSlot*> slotDict;         // rows by position, from 0
    bool isRefreshAble = false;                     // true while the refresh cooldown runs
    float curRefreshCount = 8.0f;                   // seconds of the cooldown
    double curTimer = 0;                            // seconds spent in the current cooldown
    platform::ui::Text* textLocaleSearch = nullptr;
    platform::ui::Text* textLocaleCreate = nullptr;

    void initUI();
    void initLocale();
    void linkEvent() {}
    void unlinkEvent() {}
    // Ends any cooldown, hides the rows and asks for the recommended guilds.
    void Build();
    void ClearList();
    void BuildMain();

    void afterGuildRecommendList(const platform::json::Value& body);
    void afterRefresh(const platform::json::Value& body);
    void afterSearch(const platform::json::Value& body);

    void onClickSearch();
    // The entered search text: none, empty or one UTF-16 unit is refused with a toast.
    void onRetBack(const std::string& text);
    void onClickCreate();
    void onClickRanking();
    void onClickRefresh();

    // The refresh cooldown, on frame time while the panel is shown.
    void update(double dt) override;
    void onDestroy() override;

  private:
    // Reads the list under listKey into guildList; false (cover ended, rows kept) without it.
    bool readList(const platform::json::Value& body, const char* listKey);
    GuildListSlot* slotAt(int i);
    PopupButton search_, create_, ranking_, refresh_;
};

}  // namespace game
