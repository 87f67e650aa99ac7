// The screen behind the main screen's guild tab: the member's guild panel or, without a guild, the guild
// list panel, switched on founding, joining and leaving; the rejoin-lock notice at each activation.
//
// layout "Dept/UI-Dept", elements (each logged when missing): DeptMain (host of the guild panel),
// DeptList (host of the list panel).
#pragma once

#include "shell/ui/UI.h"

namespace game {

class GuildListPanel;
class GuildMainPanel;

class DeptUI : public UI {
  public:
    platform::GameObject* objInfo = nullptr;
    platform::GameObject* objList = nullptr;
    GuildListPanel* panelList = nullptr;
    GuildMainPanel* panelMain = nullptr;
    bool onInit = false;

    DeptUI();
    ~DeptUI() override;

    // init, the panel chosen at the end of the frame, the resource bar's guild set.
    void build(const UIParam& param) override;
    // The rejoin-lock notice, then the exile check.
    void afterActivate() override;
    void reload() override {}
    void linkCallback() override;
    void unlinkCallback() override;
    // Closes the tab; handled.
    bool onBack() override;
    void reloadLocale() override;

    void init();
    // Unloads this screen only and brings back the base resource bar.
    void close();
    void ClearUI();
    // The guild panel for a member of a guild, else the list panel.
    void BuildMain();
    void BuildAfterMake();
    void BuildAfterJoinSuccess();
    void BuildAfterBreak();
    // The alert of a player who lost a guild by exile or break-up, with the time the lock still runs.
    void showRejoinNotice();

  private:
    std::shared_ptr<bool> alive_;
    bool linked_ = false;
};

}  // namespace game
