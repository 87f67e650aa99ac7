// A headless player for unattended runs: accepts the agreement, touches to start, picks the first
// account, names a new player; in the game scene it lets the story win a stage, then visits the hero
// screen, the guild, the raid, the arena, the tower and the guild war, and the story runs on. It acts only
// through the screens' own buttons and fields, as a player would, and paces itself on frame time; the
// summary is taken at the end of the run.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}

namespace game {

class AutoPlayer {
  public:
    // Looks at the screens once; call every frame (the waits between its steps are in frame time).
    void step();
    // True once the game scene is loaded.
    bool inGame() const { return inGame_; }
    // The summary lines ("player ...", "stage ...", "tables ...", "progress ...", "guide quest ...",
    // "raid battle ..." with the battle's damage, point, time, the boss HP after and the story stage,
    // "main screen ..." as the main screen shows it, "guild tab ...", "guild chat ...", "guild members ..."
    // and "guild welfare ..." as the guild tab and its popups showed them, "arena: league ..., score ...,
    // credits ..., result ..." after the challenge, "tower: floor ..., best floor ..., tickets ..., bonus ...,
    // result ..." after the tower floor, "guild war: <view>, <guild state>, tickets ..." as the lobby showed
    // it, with "history N wars listed" from its history popup, and "guild war battles: ..." from the war
    // screen), taken when asked; empty before the game scene. Texts are as a player reads them: without
    // their rich-text tags, their control characters escaped.
    std::string summary() const;

  private:
    void onGameScene();
    void closeDailyPopups();
    void visitHero();
    // Once the hero screen is closed: the raid page, once.
    void askRaidPage();
    // Once the raid page answered: the guild tab, tapped once; what it shows is kept, then, on the member
    // panel, the member list and the welfare tab are opened by their buttons, read and closed, and the
    // raid is opened by the panel's button.
    void visitGuildTab();
    void readGuildTab();
    void readGuildMembers(platform::GameObject* popup);
    void readGuildWelfare(platform::GameObject* popup);
    // Then the raid: the lobby from the guild panel, the deck freed of the floor's banned group, one attack left after a few
    // seconds through the exit question, and the result confirmed, back to the lobby and the story.
    void playRaid();
    // After the arena: the guild tab again, and the guild war: the lobby from the guild panel's war button,
    // read once drawn; its battle button (or join) opens the war screen, where a battle is watched
    // replayed before the guild panel's exit leads back to the lobby; its history popup is opened once,
    // read when its list has come and closed, and the lobby is left by its exit.
    void playWar();
    // After the raid: the world map from the main screen's tab, the arena button, the first open
    // country challenged, and the battle given up through its title bar after a few seconds.
    void playArena();
    // After the arena: back to the world map, the tower button, the current floor tried, and its
    // result confirmed (or the battle given up after a few seconds), back at the tower screen.
    void playTower();

    bool agreed_ = false;
    bool touched_ = false;
    bool picked_ = false;
    bool named_ = false;
    bool inGame_ = false;
    std::optional<std::chrono::steady_clock::time_point> startedAt_;  // the wall clock at the first step
    double gameAt_ = 0;  // wall seconds from the first step to the game scene
    double gameSceneAt_ = 0;  // frame time of the game scene
    bool heroPressed_ = false, heroClosed_ = false;
    bool raidAsked_ = false, raidAnswered_ = false;
    enum class RaidStep { lobby, deck, deckSent, attack, battle, exitAsked, result, back, done };
    RaidStep raidStep_ = RaidStep::lobby;
    double raidStepAt_ = 0;  // frame time when the current raid step began
    bool storyResumed_ = false;
    enum class WarStep { panel, lobby, battle, back, history, exit, done };
    WarStep warStep_ = WarStep::panel;
    double warStepAt_ = 0;  // frame time when the current war step began
    double warLeftAt_ = -10, warPressedAt_ = -10;  // frame time of the last way back and war button press
    std::string warLine_;   // what the lobby showed, or why it did not open
    int warBattles_ = 0;    // battle replays seen to their end on the war screen
    bool warEntered_ = false;  // the war screen was opened from the lobby
    std::string warHistory_;   // what the history popup listed; empty before it was opened
    enum class ArenaStep { map, icon, screen, challenged, battle, exitAsked, back, done };
    ArenaStep arenaStep_ = ArenaStep::map;
    double arenaStepAt_ = 0;  // frame time when the current arena step began
    std::string arenaResult_ = "not reached";
    enum class TowerStep { map, icon, screen, tried, battle, exitAsked, back, done };
    TowerStep towerStep_ = TowerStep::map;
    double towerStepAt_ = 0;  // frame time when the current tower step began
    std::string towerResult_ = "not reached";
    enum class GuildStep { panel, members, info, welfare };
    bool guildTapped_ = false, guildRead_ = false;
    GuildStep guildStep_ = GuildStep::panel;
    double guildStepAt_ = 0;  // frame time of the tap or of the last step's press
    std::string guildMembersLine_;
    bool guildWelfareRead_ = false, guildWelfareOpen_ = false;
    std::string guildWelfarePool_;
    std::vector<std::string> guildWelfare_;  // the welfare rows as shown
    std::string guildLine_;                // the panel as shown
    std::vector<std::string> guildChat_;  // the chat rows as shown, oldest first
    std::string heroLine_;  // what the hero screen showed: its level labels and the places with a piece
};

}  // namespace game
