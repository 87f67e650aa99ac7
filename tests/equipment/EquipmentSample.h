// The fixture of the hero and equipment screen tests: the local server, the test canvas, the sample
// player with the sample equipment tables and pieces, readable texts, and the hero screen opened by
// its button on the main screen.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/net/CommUi.h"
#include "equipment/EquipmentDataSet.h"
#include "market/CashDataSet.h"
#include "platform/Effects.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "recruit/HeroUI.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace testing_support {

// Derived tests get a ready player, equipment, cash and story state, and helpers that act on the
// hero screen and read it as a player would see it. SetUp starts the server and canvas, loads the
// static data sets from the server's own files, and replaces the texts the tests compare with
// short ones. A test usually calls openHero() first, since most of the reading helpers look into
// the open screen. Requests go to the server member, where sent() counts them.
class EquipmentSampleTest : public testing::Test {
  protected:
    using Type = game::UI::Type;
    using Names = std::vector<std::string>;

    void SetUp() override {
        // Frames advance by a fixed 1/60 second instead of real time, so 60 frames are one second
        // of animation on a slow machine as well.
        platform::FrameLoop::setFixedStep(1.0 / 60);
        canvas = openScreenCanvas(host, server.baseUrl());
        ASSERT_TRUE(canvas);
        game::CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        game::CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
        const auto tables = server::readFile(server.server().dataDir() + "/model/tables/equipment.json");
        const auto cash = server::readFile(server.server().dataDir() + "/model/tables/cash.json");
        const auto story = server::readFile(server.server().dataDir() + "/model/tables/story.json");
        // All four files are checked before any is parsed, because each result is dereferenced
        // below.
        ASSERT_TRUE(login && tables && cash && story);
        loginData = nlohmann::json::parse(*login)["login_data"];
        game::PlayerDataSet::setPlayer(loginData["game_data"]["player"]);
        ASSERT_TRUE(game::EquipmentDataSet::initModel(nlohmann::json::parse(*tables)));
        game::EquipmentDataSet::setEquipmentData(loginData["game_data"]["equipment_data"], false);
        ASSERT_TRUE(game::CashDataSet::initModel(nlohmann::json::parse(*cash)));
        // Only parsed here, not loaded into StoryDataSet; guideQuest() adds its row first and then
        // loads the tables.
        storyTables = nlohmann::json::parse(*story);
        game::GameMain::isRun = true;
        // Only the listed codes are overwritten; others keep whatever text the dictionary already
        // holds.
        for (const auto& [key, text] : kTexts) game::Locale::codeDict[key] = text;
        ASSERT_TRUE(settle());
    }

    bool settle() { return testing_support::settle(host); }
    bool settleStill() { return testing_support::settleStill(host); }

    // The current guide quest counts the condition (goal 99).
    void guideQuest(const char* condition) {
        // The row goes into this fixture's copy of the tables, which lasts for one test, and the
        // tables are then loaded anew so that id 950 can be found.
        storyTables["story_model_set"]["guide_quest_model_list"].push_back(
            {{"id", 950}, {"condition", condition}, {"sub_condition", ""}, {"value", 99}, {"reward", "DIA_10"}});
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(game::StoryDataSet::initModel(storyTables));
        game::StoryDataSet::setGuideQuestInfo(950);
        ASSERT_EQ(game::StoryDataSet::curGuideQuestId(), 950);
    }

    // Opens the main screen and taps its hero button.
    game::HeroUI* openHero() {
        // The main screen is loaded only when it is not already shown, so the helper can be called
        // again later in a test. The frame after loading lets the screen come up before the tap.
        if (!screenShown(Type::main)) {
            game::UIManager::load(Type::main);
            platform::FrameLoop::runFrames(1);
        }
        // EXPECT is used because this method returns a pointer, and ASSERT compiles only in
        // functions that return void.
        EXPECT_TRUE(press(screenView(Type::main), "PlayWorldmap/Warrior_portrait/frame"));
        platform::FrameLoop::runFrames(1);
        EXPECT_TRUE(screenShown(Type::hero));
        return hero();
    }
    static game::HeroUI* hero() { return screenAs<game::HeroUI>(Type::hero); }
    static platform::GameObject* heroView() { return screenView(Type::hero); }
    // Hands out the data set's own piece, so a test can change its fields to prepare a case.
    static std::shared_ptr<game::Equipment> piece(const std::string& name) {
        return game::EquipmentDataSet::getEquipment(name);
    }
    // The hero list's row of a piece, or null when the list does not show it.
    static game::EquipmentSlot* row(const std::string& name) {
        auto* ui = hero();
        if (!ui) return nullptr;
        // Two lookups: the name gives an index, the index gives the slot. A piece may have an
        // index, say 7, while no slot is held for 7, and that also gives null.
        auto pos = ui->typeToIdxMap.find(name);
        if (pos == ui->typeToIdxMap.end()) return nullptr;
        auto it = ui->curSlotDict.find(pos->second);
        return it == ui->curSlotDict.end() ? nullptr : it->second;
    }
    // The names shown by the hero list, top to bottom.
    static Names listNames() {
        Names out;
        auto* ui = hero();
        // Slots that are inactive or carry no piece are skipped. The hero screen must be open, as
        // its pointer is used unchecked.
        for (auto& [idx, slot] : ui->curSlotDict)
            if (slot->gameObject()->activeSelf() && slot->equipInfo) out.push_back(slot->equipInfo->equipment_name);
        return out;
    }
    // What a worn place shows: the piece's name, or "-" when empty.
    static std::string place(int menu) {
        auto* slot = hero()->placeOf(menu);
        // A piece on the slot is not enough: its Item child must be visible too, so a slot that
        // keeps its piece but hides it reads "-".
        return slot && slot->equipInfo && isShown(slot->gameObject(), "Item") ? slot->equipInfo->equipment_name : "-";
    }
    static int aniPlays(int menu) {
        auto* ani = hero()->aniOf(menu);
        // The -1 keeps a place without an animation apart from one whose animation has not played
        // yet, which gives 0.
        return ani ? ani->playCount : -1;
    }
    // Counts what reached the server since the test began, refused requests included, so a test
    // can show that a tap sent nothing.
    size_t sent(const std::string& action) const { return server.receivedFor(action).size(); }

    // Short fixed texts keep the expected strings independent of the real wording. {0} and {1}
    // mark where values go, so deck 2 reads "Deck 2 on". Being inline, the list can be defined in
    // a header that several test files include.
    static inline const std::vector<std::pair<std::string, std::string>> kTexts = {
        {"EQUIPMENT_CHANGE_DECK_MESSAGE", "Deck {0} on"},
        {"DIALOG_CANNOT_REBIRTH", "Rebirth from stage {0}"},
        {"STAGE_CHANGING_TRY_LATER", "Try later"},
        {"NO_ANY_EQUIPMENT", "No equipment"},
        {"EQUIP", "Equip"},
        {"EQUIPPED", "Equipped"},
        {"BUY", "Buy"},
        {"BOUGHT", "Bought"},
        {"WHEN_EQUIP", "Worn"},
        {"WHEN_POSSESSION", "Owned"},
        {"REINFORCEMENT", "Reinforce"},
        {"LIMIT_BREAK", "Limit break"},
        {"MAX_UPPER_ENG", "MAX"},
        {"NOT_ENOUGH_DUNGEON_RESOURCES", "Not enough"},
        {"DIALOG_EXCEPT_MAX_REINFORCEMENT", "At its maximum"},
        {"MAX_LIMITBREAK_REACHED", "Limit break maximum"},
        {"LIMIT_BREAK_WARNING", "First limit break?"},
        {"EQUIPMENT_RESET_ALREADY", "Nothing to reset"},
        {"DIALOG_CAN_NOT_TRANSCEND", "Cannot transcend"},
        {"DIALOG_MAX_TRANSCEND_LEVEL", "Transcendence maximum"},
        {"EQUIPMENT_SET", "{0} set"},
        {"DIALOG_NO_SELECTED_REQUIRED_GUARDIAN", "Materials missing"},
        {"SELECT_EQUIPMENT", "Pick {0} x{1}"},
        {"HERO_TAB_1", "Weapon"},
        {"EQUIPMENT_TRANSCEND_BONUS_TITLE", "Bonus"},
        {"TRANSCEND_GRADE", "Step"},
        {"RESET_EQUIPMENT_SUCCESS", "Reset done"},
        {"DIALOG_EQUIPMENT_REINFORCE_RESET_FAIL", "No reinforcement"},
        {"DIALOG_EQUIPMENT_TRANSCEND_RESET_FAIL", "No transcendence"},
        {"DIALOG_EQUIPMENT_TRANSCEND_RESET_LOCKED", "Locked"},
        {"DIALOG_EQUIPMENT_TRANSCEND_RESET", "Reset the transcendence?"},
        {"DIALOG_RESET_LIMITBREAK_DESCRIPTION", "Reset for diamonds?"},
        {"EQUIPMENT_RESET_TRANSCEND", "Reset transcendence"},
        {"HERO_LEVEL", "Level"},
        {"HERO_LEVEL_NEXT_STAGE", "Next"},
        {"EQUIPMENT_DESCRIPTION_1", "{0} {1} damage"},
        {"EQUIPMENT_DESCRIPTION_6", "{0} {1} critical"},
    };

    // Declared first and so destroyed last, after the canvas and the routine host that use its
    // address.
    TestServer server;
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
    // Alerts and toasts together, in the order they were shown.
    std::vector<std::string> alerts;
    nlohmann::json loginData, storyTables;
};

}  // namespace testing_support
