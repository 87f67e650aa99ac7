// A headless player for unattended runs: accepts the agreement, touches to start, picks the first
// account, names a new player, and prints a summary once the game scene is up. It acts only through
// the screens' own buttons and fields, as a player would.
#pragma once

#include <string>
#include <vector>

namespace game {

class AutoPlayer {
  public:
    // Looks at the screens once; call every frame.
    void step();
    // True once the game scene is loaded.
    bool inGame() const { return inGame_; }
    // The summary lines ("player ...", "stage ...", "tables ...", "progress ...", "guide quest ...",
    // "main screen ..." as the main screen shows it, "guild tab ..." and "guild chat ..." as the guild tab
    // showed them),
    // taken when asked;
    // empty before the game scene.
    std::string summary() const;

  private:
    void onGameScene();
    void closeDailyPopups();
    void visitHero();
    // Once the hero screen is closed: the raid page, once.
    void askRaidPage();
    // Once the raid page answered: the guild tab, tapped once; what it shows is kept, then the world map
    // tab is tapped again.
    void visitGuildTab();
    void readGuildTab();

    bool agreed_ = false;
    bool touched_ = false;
    bool picked_ = false;
    bool named_ = false;
    bool inGame_ = false;
    double gameAt_ = 0;  // wall seconds from the first step to the game scene
    bool heroPressed_ = false, heroClosed_ = false;
    bool raidAsked_ = false, raidAnswered_ = false;
    bool guildTapped_ = false, guildRead_ = false;
    double guildTappedAt_ = 0;  // frame time of the tap
    std::string guildLine_;                // the panel as shown
    std::vector<std::string> guildChat_;  // the chat rows as shown, oldest first
    std::string heroLine_;  // what the hero screen showed: its level labels and the places with a piece
};

}  // namespace game
