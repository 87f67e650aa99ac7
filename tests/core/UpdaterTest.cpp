// Event bus: lists per key and kind, identity of listeners, changes during a raise, failures, key numbers.
#include "core/foundation/Updater.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

using Key = Updater::CallbackKey;

// A screen-like receiver that records its calls into a shared journal.
struct Receiver {
    std::string name;
    std::vector<std::string>* journal;
    std::vector<const ObjectArray*> arrays;

    void onChange() { journal->push_back(name); }
    void onParam(const ObjectArray* a) {
        arrays.push_back(a);
        journal->push_back(name + "[]");
    }
};

struct DerivedReceiver : Receiver {};

class UpdaterTest : public testing::Test {
protected:
    std::vector<std::string> journal;
    Receiver a{"a", &journal, {}};
    Receiver b{"b", &journal, {}};
};

TEST_F(UpdaterTest, RaisingAKeyWithoutListenersCreatesNoEntry) {
    Updater::runCallback(Key::stage_change);
    Updater::runParamCallback(Key::stage_change, nullptr);
    ObjectArray arr{1};
    Updater::runParamCallback(Key::stage_change, arr);
    Updater::removeCallback(Key::stage_change, &a, &Receiver::onChange);
    EXPECT_FALSE(Updater::hasEntry(Key::stage_change));

    Updater::addCallback(Key::stage_change, &a, &Receiver::onParam);
    EXPECT_TRUE(Updater::hasEntry(Key::stage_change));
}

// Each kind of raise reaches only the listeners of its own kind.
TEST_F(UpdaterTest, RaiseReachesOnlyItsOwnKind) {
    struct Case {
        bool noParamListener;
        bool paramListener;
        bool raiseWithArray;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, false, false, {"a"}},    {true, false, true, {}},        {false, true, false, {}},
        {false, true, true, {"a[]"}},   {true, true, false, {"a"}},     {true, true, true, {"a[]"}},
    };
    for (const auto& c : cases) {
        Updater::reset();
        journal.clear();
        if (c.noParamListener)
            Updater::addCallbackNoParam(Key::clothes_transcend_list_slot_clicked, &a, &Receiver::onChange);
        if (c.paramListener)
            Updater::addCallback(Key::clothes_transcend_list_slot_clicked, &a, &Receiver::onParam);
        if (c.raiseWithArray) {
            Updater::runParamCallback(Key::clothes_transcend_list_slot_clicked, ObjectArray{7});
        } else {
            Updater::runCallback(Key::clothes_transcend_list_slot_clicked);
        }
        EXPECT_EQ(journal, c.expected) << "no-param " << c.noParamListener << " param " << c.paramListener
                                       << " with array " << c.raiseWithArray;
    }
}

TEST_F(UpdaterTest, KeysAreIndependent) {
    Updater::addCallbackNoParam(Key::stage_change, &a, &Receiver::onChange);
    Updater::addCallbackNoParam(Key::stage_change_10, &b, &Receiver::onChange);
    Updater::runCallback(Key::stage_change_10);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

TEST_F(UpdaterTest, ListenersRunInOrderOfAdding) {
    Updater::addCallbackNoParam(Key::comm_fail, &b, &Receiver::onChange);
    Updater::addCallbackNoParam(Key::comm_fail, &a, &Receiver::onChange);
    Updater::addCallbackNoParam(Key::comm_fail, &b, "lambda", [this] { journal.push_back("f"); });
    Updater::runCallback(Key::comm_fail);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "f"}));
}

TEST_F(UpdaterTest, SameListenerTwiceRunsTwiceAndIsRemovedOneAtATime) {
    Updater::addCallbackNoParam(Key::rebirth, &a, &Receiver::onChange);
    Updater::addCallbackNoParam(Key::rebirth, &a, &Receiver::onChange);
    const std::vector<std::vector<std::string>> expected = {{"a", "a"}, {"a"}, {}, {}};
    for (const auto& want : expected) {
        journal.clear();
        Updater::runCallback(Key::rebirth);
        EXPECT_EQ(journal, want);
        Updater::removeCallback(Key::rebirth, &a, &Receiver::onChange);
    }
    EXPECT_TRUE(Updater::hasEntry(Key::rebirth));
}

TEST_F(UpdaterTest, RemovalTakesTheLastAddedOccurrence) {
    Updater::addCallbackNoParam(Key::rebirth, &a, &Receiver::onChange);
    Updater::addCallbackNoParam(Key::rebirth, &b, &Receiver::onChange);
    Updater::addCallbackNoParam(Key::rebirth, &a, &Receiver::onChange);
    Updater::removeCallback(Key::rebirth, &a, &Receiver::onChange);
    Updater::runCallback(Key::rebirth);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

// Identity is (receiver, operation): another receiver, another member, the other kind or another
// name is a different listener and stays.
TEST_F(UpdaterTest, RemovingAnUnknownListenerChangesNothing) {
    Updater::addCallbackNoParam(Key::mail_recv, &a, &Receiver::onChange);
    Updater::addCallback(Key::mail_recv, &a, &Receiver::onParam);
    Updater::addCallbackNoParam(Key::mail_recv, &a, "named", [this] { journal.push_back("named"); });

    Updater::removeCallback(Key::mail_recv, &b, &Receiver::onChange);
    Updater::removeCallback(Key::mail_recv, &b, &Receiver::onParam);
    Updater::removeCallbackNoParam(Key::mail_recv, &a, "other");
    Updater::removeCallbackNoParam(Key::mail_recv, &b, "named");
    Updater::removeCallback(Key::mail_recv, &a, "named");  // the array list has no "named"
    Updater::removeCallback(Key::mail_expired, &a, &Receiver::onChange);

    Updater::runCallback(Key::mail_recv);
    Updater::runParamCallback(Key::mail_recv, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "named", "a[]"}));
}

TEST_F(UpdaterTest, RemovalByTheSameReceiverAndOperation) {
    DerivedReceiver d;
    d.name = "d";
    d.journal = &journal;
    Updater::addCallbackNoParam(Key::guild_break, &d, &Receiver::onChange);  // member of a base class
    Updater::addCallback(Key::guild_break, &a, &Receiver::onParam);
    Updater::addCallback(Key::guild_break, &b, "lambda",
                         [this](const ObjectArray*) { journal.push_back("f"); });

    Updater::removeCallback(Key::guild_break, &d, &Receiver::onChange);
    Updater::removeCallback(Key::guild_break, &a, &Receiver::onParam);
    Updater::removeCallback(Key::guild_break, &b, "lambda");
    Updater::runCallback(Key::guild_break);
    Updater::runParamCallback(Key::guild_break, nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(UpdaterTest, EveryArrayListenerGetsTheSameArrayOrNull) {
    Updater::addCallback(Key::title_yesno_popup, &a, &Receiver::onParam);
    Updater::addCallback(Key::title_yesno_popup, &b, &Receiver::onParam);
    const ObjectArray arr{std::string("text"), 3};
    Updater::runParamCallback(Key::title_yesno_popup, &arr);
    Updater::runParamCallback(Key::title_yesno_popup, nullptr);
    const std::vector<const ObjectArray*> expected{&arr, nullptr};
    EXPECT_EQ(a.arrays, expected);
    EXPECT_EQ(b.arrays, expected);
}

TEST_F(UpdaterTest, ListenerRemovedDuringARaiseIsStillCalledInThatRaise) {
    Updater::addCallbackNoParam(Key::battle_win, &a, "self", [this] {
        journal.push_back("self");
        Updater::removeCallbackNoParam(Key::battle_win, &a, "self");
        Updater::removeCallback(Key::battle_win, &b, &Receiver::onChange);
    });
    Updater::addCallbackNoParam(Key::battle_win, &b, &Receiver::onChange);
    Updater::runCallback(Key::battle_win);
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "b"}));
    journal.clear();
    Updater::runCallback(Key::battle_win);
    EXPECT_TRUE(journal.empty());
}

TEST_F(UpdaterTest, ListenerAddedDuringARaiseRunsFromTheNextRaise) {
    Updater::addCallback(Key::title_toast_play, &a, "adder", [this](const ObjectArray*) {
        journal.push_back("adder");
        Updater::addCallback(Key::title_toast_play, &b, &Receiver::onParam);
    });
    Updater::runParamCallback(Key::title_toast_play, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"adder"}));
    journal.clear();
    Updater::runParamCallback(Key::title_toast_play, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"adder", "b[]"}));
}

TEST_F(UpdaterTest, ListenerMayRegisterOnANewKeyDuringARaise) {
    Updater::addCallbackNoParam(Key::load_hero, &a, "grow", [this] {
        for (int k = 0; k <= 134; ++k)
            Updater::addCallbackNoParam(static_cast<Key>(k), &b, &Receiver::onChange);
        journal.push_back("grow");
    });
    Updater::addCallbackNoParam(Key::load_hero, &a, &Receiver::onChange);
    Updater::runCallback(Key::load_hero);
    EXPECT_EQ(journal, (std::vector<std::string>{"grow", "a"}));
    EXPECT_TRUE(Updater::hasEntry(Key::RemoveAd));
}

TEST_F(UpdaterTest, FailingListenerEndsTheRaiseAndReachesTheRaiser) {
    Updater::addCallbackNoParam(Key::comm_fail, &a, &Receiver::onChange);
    Updater::addCallbackNoParam(Key::comm_fail, &a, "fail", [] { throw std::runtime_error("boom"); });
    Updater::addCallbackNoParam(Key::comm_fail, &b, &Receiver::onChange);
    EXPECT_THROW(Updater::runCallback(Key::comm_fail), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));

    Updater::addCallback(Key::comm_fail, &a, "fail",
                         [](const ObjectArray*) { throw std::runtime_error("boom"); });
    Updater::addCallback(Key::comm_fail, &b, &Receiver::onParam);
    EXPECT_THROW(Updater::runParamCallback(Key::comm_fail, nullptr), std::runtime_error);
    EXPECT_TRUE(b.arrays.empty());
}

TEST_F(UpdaterTest, ResetClearsEveryEntry) {
    Updater::addCallbackNoParam(Key::stage_change, &a, &Receiver::onChange);
    Updater::reset();
    EXPECT_FALSE(Updater::hasEntry(Key::stage_change));
    Updater::runCallback(Key::stage_change);
    EXPECT_TRUE(journal.empty());
}

TEST(UpdaterKeyTest, HasOneHundredThirtyFiveNumberedKeys) {
    struct Spot {
        Key key;
        int number;
        const char* name;
    };
    const Spot spots[] = {
        {Key::title_init_locale, 0, "title_init_locale"},
        {Key::harvest_charge, 12, "harvest_charge"},
        {Key::stage_change, 15, "stage_change"},
        {Key::timer_5_sec, 21, "timer_5_sec"},
        {Key::resource_change_force_coin, 47, "resource_change_force_coin"},
        {Key::comm_fail, 62, "comm_fail"},
        {Key::load_hq, 78, "load_hq"},
        {Key::fade_in_event, 112, "fade_in_event"},
        {Key::change_sound, 119, "change_sound"},
        {Key::PassContentsUpdate, 131, "PassContentsUpdate"},
        {Key::RemoveAd, 134, "RemoveAd"},
    };
    for (const auto& s : spots) {
        EXPECT_EQ(static_cast<int>(s.key), s.number) << s.name;
        EXPECT_STREQ(callbackKeyName(s.key), s.name);
    }
    std::set<std::string> names;
    for (int k = 0; k <= 134; ++k) {
        const std::string name = callbackKeyName(static_cast<Key>(k));
        EXPECT_NE(name, "unknown") << k;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 135u);
    EXPECT_STREQ(callbackKeyName(static_cast<Key>(135)), "unknown");
    EXPECT_STREQ(callbackKeyName(static_cast<Key>(-1)), "unknown");
}

}  // namespace
}  // namespace game
