// Progress snapshot: the enciphered JSON read back with the key, its member order, the level-up queues
// and their acknowledgement, and the DES and Base64 steps.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/config/SettingInfo.h"
#include "core/net/CryptUtil.h"
#include "core/util/ZUtil.h"
#include "guardians/data/Guardian.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/MineWorker.h"
#include "platform/Clock.h"
#include "platform/Crypto.h"
#include "platform/DataDir.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"
#include "support/SnapshotRead.h"

namespace game {
namespace {

using testing_support::base64Decode;
using testing_support::desDecrypt;
using testing_support::readBack;

constexpr int64_t kSnapshotNow = 1'700'000'000;

// Base64 length of the DES-ECB cipher text of n plain bytes.
size_t paddedBase64Size(size_t n) {
    // The padding adds one to eight bytes, so a text that already fills its blocks gains a whole
    // one: 7 bytes give 8 and 8 give 16. Base64 then writes four characters for every three bytes
    // begun, so 16 become 24.
    const size_t cipher = n / 8 * 8 + 8;
    return (cipher + 2) / 3 * 4;
}

// Player 1234 signed in, the device clock fixed, the tables holding one miner row.
class SnapshotTest : public testing::Test {
protected:
    void SetUp() override {
        // With the clock fixed, the time written into a snapshot can be compared exactly.
        platform::Clock::setFixed(kSnapshotNow);
        player_ = std::make_shared<Player>();
        player_->id = 1234;
        PlayerDataSet::player = player_;
    }

    // Each call makes a new record, even for a type used before. Its setters put it in the
    // level-up queue, which goes by type.
    std::shared_ptr<Guardian> guardian(const std::string& type) {
        auto g = std::make_shared<Guardian>();
        g->guardian_type = type;
        return g;
    }

    std::shared_ptr<MineWorker> miner(const std::string& type, int index, double collect) {
        auto row = std::make_shared<MineModel>();
        row->worker_type = type;
        row->init_collect_amount = BigDouble(collect);
        // The row links the worker's type to its collect amount, from which the production in the
        // snapshot comes: an amount of 5 at level 3 gives 15.
        CommandCenterDataSet::mine_model_dict[type] = row;
        auto m = std::make_shared<MineWorker>();
        m->worker_type = type;
        m->index = index;
        CommandCenterDataSet::setMineWorker(m);
        return m;
    }

    std::shared_ptr<Player> player_;
};

TEST_F(SnapshotTest, EmptyQueuesGiveTheMembersInOrderWithEmptyArrays) {
    player_->set_stage(57);
    const std::string snapshot = ZUtil::getSfggmParam();
    // The text is compared as a whole, not as parsed JSON, because the order of the members and
    // the number format count too. No change has been stamped on the player, so the time is that
    // of the fixed clock.
    const std::string expected =
        R"({"stage":57,"time":1700000000,"flask":"0.000000E+000","gold":"0.000000E+000",)"
        R"("g_pro":"0.000000E+000","guardian":[],"miner":[]})";
    EXPECT_EQ(readBack(snapshot), expected);
    EXPECT_EQ(snapshot.size(), paddedBase64Size(expected.size()));
    // Base64 is often broken into lines; here the result has to stay on one.
    EXPECT_EQ(snapshot.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(ZUtil::last_sent_time, kSnapshotNow);
}

TEST_F(SnapshotTest, QueuedLevelsAmountsAndMineProductionAreCarried) {
    const auto coin = miner("Coin", 0, 5);
    coin->set_level(3);
    const auto b = guardian("G_B");
    const auto a = guardian("G_A");
    b->set_level(5);
    a->set_level(3);
    b->set_level(7);  // levelled twice: listed once, in its first place, with its latest values
    b->set_awaken(1);
    player_->set_stage(57);
    player_->set_gold(BigDouble(1500.0));
    player_->set_flask(BigDouble(2.5, 20));
    // The stamp is set after the level changes because such a change sets it to the clock. The
    // snapshot then carries 1005 and not the clock's time.
    player_->set_sfg_update_at(1005);

    const std::string snapshot = ZUtil::getSfggmParam();
    const std::string expected =
        R"({"stage":57,"time":1005,"flask":"2.500000E+020","gold":"1.500000E+003","g_pro":"1.500000E+001",)"
        R"("guardian":[{"type":"G_B","level":7,"awaken":1},{"type":"G_A","level":3,"awaken":0}],)"
        R"("miner":[{"type":"Coin","level":3}]})";
    EXPECT_EQ(readBack(snapshot), expected);
    EXPECT_EQ(snapshot.size(), paddedBase64Size(expected.size()));
    EXPECT_EQ(ZUtil::last_sent_time, 1005);
    // The queues still hold their entries after the snapshot: building one takes nothing off them.
    EXPECT_EQ(ZUtil::getLevelUpGuardianStr(), R"([{"type":"G_B","level":7,"awaken":1},{"type":"G_A","level":3,"awaken":0}])");
    EXPECT_EQ(ZUtil::getLevelUpMinerStr(), R"([{"type":"Coin","level":3}])");
}

TEST_F(SnapshotTest, QueuesEmptyOnlyWhenTheServerAcknowledges) {
    guardian("G_A")->set_level(4);
    miner("Coin", 0, 1)->set_level(2);

    // A request whose reply never confirms: the next snapshot carries the same changes.
    const auto first = nlohmann::json::parse(readBack(ZUtil::getSfggmParam()));
    const auto second = nlohmann::json::parse(readBack(ZUtil::getSfggmParam()));
    EXPECT_EQ(first["guardian"].size(), 1u);
    EXPECT_EQ(second["guardian"], first["guardian"]);
    EXPECT_EQ(second["miner"], first["miner"]);

    // This is the acknowledgement. Until it comes, both snapshots above carry the same entries, so
    // a lost reply loses no change.
    ZUtil::saveLastSentTime();
    EXPECT_TRUE(ZUtil::level_up_guardian_dict.empty());
    EXPECT_TRUE(ZUtil::level_up_miner_dict.empty());
    const auto third = nlohmann::json::parse(readBack(ZUtil::getSfggmParam()));
    EXPECT_EQ(third["guardian"], nlohmann::json::array());
    EXPECT_EQ(third["miner"], nlohmann::json::array());
}

TEST_F(SnapshotTest, ASnapshotCarriesAtMostItsBudgetAndTheRestWaitsForTheNextOnes) {
    // Guardians and miners share the budget, guardians first. Five guardians and two miners at
    // three entries a snapshot go out as 3, 3 and 1.
    SettingInfo::snapshotMaxEntries = 3;
    std::vector<std::shared_ptr<Guardian>> held;  // the queues hold records as the data sets do
    for (const char* type : {"G1", "G2", "G3", "G4", "G5"}) {
        held.push_back(guardian(type));
        held.back()->set_level(2);
    }
    const auto coin = miner("Coin", 0, 1);
    const auto pick = miner("Pick", 1, 1);
    coin->set_level(4);
    pick->set_level(6);
    player_->set_sfg_update_at(1005);
    // Takes one snapshot, notes its time and the types it carried in order, and acknowledges it,
    // so that the following call gets the entries that were left over.
    auto next = [] {
        const auto snapshot = nlohmann::json::parse(readBack(ZUtil::getSfggmParam()));
        std::vector<std::string> types;
        for (const char* queue : {"guardian", "miner"})
            for (const auto& e : snapshot[queue]) types.push_back(e["type"].get<std::string>());
        ZUtil::saveLastSentTime();
        return std::pair{snapshot["time"].get<int64_t>(), types};
    };
    using Sent = std::pair<int64_t, std::vector<std::string>>;
    // While some entries wait, the time is a second before the stamp: the server's copy is older.
    EXPECT_EQ(next(), (Sent{1004, {"G1", "G2", "G3"}}));
    // The stored time is the one that was sent, a second early, and not the stamp of 1005.
    EXPECT_EQ(DataManager::GetString("1234_last_sent_time", ""), "1004");
    EXPECT_EQ(next(), (Sent{1004, {"G4", "G5", "Coin"}}));
    EXPECT_EQ(next(), (Sent{1005, {"Pick"}}));
    EXPECT_EQ(next(), (Sent{1005, {}}));
    EXPECT_TRUE(ZUtil::level_up_guardian_dict.empty());
    EXPECT_TRUE(ZUtil::level_up_miner_dict.empty());

    // A budget of none sends the progress alone.
    SettingInfo::snapshotMaxEntries = 0;
    held[0]->set_level(3);
    // The level change above moved the stamp from 1005 to the fixed clock. Its entry has to wait
    // under a budget of 0, so the time sent is one second before that.
    EXPECT_EQ(next(), (Sent{1699999999, {}}));
    EXPECT_EQ(ZUtil::level_up_guardian_dict.size(), 1u);
}

TEST_F(SnapshotTest, EveryRefusalAsTooLargeHalvesTheLaterSnapshots) {
    EXPECT_EQ(ZUtil::snapshotEntryBudget(), 100) << "the default";
    platform::LogCapture log;
    // Halving is in whole numbers, so 25 gives 12 and 1 gives 0. At 0 it stays, and the hundred
    // refusals further down check that it does not go negative.
    for (int64_t budget : {50, 25, 12, 6, 3, 1, 0, 0}) {
        ZUtil::snapshotTooLarge();
        EXPECT_EQ(ZUtil::snapshotEntryBudget(), budget);
    }
    EXPECT_TRUE(log.contains("a snapshot was refused as too large"));
    for (int i = 0; i < 100; ++i) ZUtil::snapshotTooLarge();
    EXPECT_EQ(ZUtil::snapshotEntryBudget(), 0);
    ZUtil::reset();
    EXPECT_EQ(ZUtil::snapshotEntryBudget(), 100) << "for the run only";
}

TEST_F(SnapshotTest, AChangeAfterTheSnapshotStaysQueuedPastItsAcknowledgement) {
    const auto a = guardian("G_A");
    const auto b = guardian("G_B");
    const auto coin = miner("Coin", 0, 1);
    a->set_level(5);
    b->set_level(8);
    coin->set_level(2);
    ZUtil::getSfggmParam();
    // G_A and Coin now differ from what was sent and have to stay queued, while G_B is unchanged
    // and leaves with the acknowledgement.
    a->set_level(6);
    coin->set_level(3);
    ZUtil::saveLastSentTime();

    EXPECT_EQ(ZUtil::getLevelUpGuardianStr(), R"([{"type":"G_A","level":6,"awaken":0}])");
    EXPECT_EQ(ZUtil::getLevelUpMinerStr(), R"([{"type":"Coin","level":3}])");
    // The acknowledgement applies once: a second one without a new snapshot takes nothing off.
    ZUtil::saveLastSentTime();
    EXPECT_EQ(ZUtil::level_up_guardian_dict.size(), 1u);
}

// Only the awaken changes between the snapshot and its acknowledgement: the level alone would match.
TEST_F(SnapshotTest, AnAwakenChangeAfterTheSnapshotStaysQueuedPastItsAcknowledgement) {
    const auto a = guardian("G_A");
    a->set_level(5);
    a->set_awaken(1);
    const auto sent = nlohmann::json::parse(readBack(ZUtil::getSfggmParam()));
    EXPECT_EQ(sent["guardian"], nlohmann::json::parse(R"([{"type":"G_A","level":5,"awaken":1}])"));
    a->set_awaken(2);
    ZUtil::saveLastSentTime();

    EXPECT_EQ(ZUtil::getLevelUpGuardianStr(), R"([{"type":"G_A","level":5,"awaken":2}])");
    // The entry that stayed must also reach the next snapshot, with the new awaken value.
    const auto next = nlohmann::json::parse(readBack(ZUtil::getSfggmParam()));
    EXPECT_EQ(next["guardian"], nlohmann::json::parse(R"([{"type":"G_A","level":5,"awaken":2}])"));
}

// Writes between the snapshot and its acknowledgement: what the store holds then decides, not the
// writes themselves.
TEST_F(SnapshotTest, EntriesWrittenSinceTheSnapshotLeaveWhenTheyHoldTheValuesSent) {
    struct Case {
        const char* name;
        bool sameRecord;  // else a second record of the type writes
        int level;        // written after the snapshot; 5 was sent
        bool staysQueued;
    };
    const Case cases[] = {
        {"the same record back to the value sent", true, 5, false},
        {"the same record at another value", true, 7, true},
        {"another record at the value sent", false, 5, false},
        {"another record at another value", false, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the static queues, so each one begins with them emptied.
        ZUtil::reset();
        const auto g = guardian("G_A");
        const auto m = miner("Coin", 0, 1);
        g->set_level(5);
        m->set_level(5);
        ZUtil::getSfggmParam();
        if (c.sameRecord) {
            // The record passes through 6 before its final value. In the first case it ends at 5
            // again, the value sent, and may leave the queue although it was written twice.
            g->set_level(6);
            g->set_level(c.level);
            m->set_level(6);
            m->set_level(c.level);
        } else {
            // A second record of the same type takes over the queue entry. The values are
            // compared, not the records, so level 5 counts as sent here too.
            guardian("G_A")->set_level(c.level);
            miner("Coin", 0, 1)->set_level(c.level);
        }
        ZUtil::saveLastSentTime();
        EXPECT_EQ(ZUtil::level_up_guardian_dict.size(), c.staysQueued ? 1u : 0u);
        EXPECT_EQ(ZUtil::level_up_miner_dict.size(), c.staysQueued ? 1u : 0u);
    }
}

TEST_F(SnapshotTest, TheLastSentTimeIsStoredOnlyOnAcknowledgement) {
    player_->set_sfg_update_at(1000);
    ZUtil::getSfggmParam();
    player_->set_sfg_update_at(1010);
    ZUtil::getSfggmParam();
    // Taking a snapshot moves the time in memory at once, whereas the stored time waits for the
    // acknowledgement. Of the two snapshots it then records the later one, 1010.
    EXPECT_EQ(ZUtil::last_sent_time, 1010);
    EXPECT_EQ(DataManager::GetString("1234_last_sent_time", "none"), "none");
    ZUtil::saveLastSentTime();
    EXPECT_EQ(DataManager::GetString("1234_last_sent_time", "none"), "1010");
}

TEST_F(SnapshotTest, TypeTextsAreEscaped) {
    guardian("Odd\"Type\\")->set_level(2);
    guardian(std::string("Bad\xff"))->set_level(3);  // not UTF-8: replaced, never thrown
    const auto j = nlohmann::json::parse(readBack(ZUtil::getSfggmParam()));
    EXPECT_EQ(j["guardian"][0]["type"], "Odd\"Type\\");
    // The byte 0xFF cannot occur in UTF-8 and is replaced by U+FFFD, which is the bytes EF BF BD.
    EXPECT_EQ(j["guardian"][1]["type"], "Bad\xef\xbf\xbd");
}

TEST_F(SnapshotTest, EscapedTypesAreWrittenAsCompactJson) {
    guardian("Tab\tNew\nCtl\x01")->set_level(2);
    // Changing the awaken alone also queues a guardian; its level is then written as 1, the value
    // of a new record.
    guardian("Caf\xc3\xa9/\"q\"")->set_awaken(1);
    miner("Bad\xff", 0, 1)->set_level(4);
    EXPECT_EQ(ZUtil::getLevelUpGuardianStr(),
              R"([{"type":"Tab\tNew\nCtl\u0001","level":2,"awaken":0},)"
              "{\"type\":\"Caf\xc3\xa9/\\\"q\\\"\",\"level\":1,\"awaken\":1}]");
    EXPECT_EQ(ZUtil::getLevelUpMinerStr(), "[{\"type\":\"Bad\xef\xbf\xbd\",\"level\":4}]");
}

TEST_F(SnapshotTest, NoPlayerGivesNoSnapshot) {
    PlayerDataSet::player.reset();
    platform::LogCapture log;
    EXPECT_EQ(ZUtil::getSfggmParam(), "");
    EXPECT_TRUE(log.contains("no current player"));
    // Without a player there is no id to store the time under, so the acknowledgement logs and
    // returns as well.
    ZUtil::saveLastSentTime();
    EXPECT_TRUE(log.contains("ZUtil.saveLastSentTime"));
}

TEST(CryptUtilTest, CipherTextIsWholeBlocksAndReadsBack) {
    const std::string key = "k3v9q2lm";
    // The lengths lie on and around multiples of the 8-byte block, where the padding changes size,
    // with an empty text and two long ones beside them.
    for (size_t n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 100u, 5000u}) {
        std::string plain;
        for (size_t i = 0; i < n; ++i) plain.push_back(static_cast<char>('a' + i % 26));
        const auto text = CryptUtil::Encrypt(plain, key);
        ASSERT_TRUE(text) << n;
        EXPECT_EQ(text->size(), paddedBase64Size(n)) << n;
        const auto cipher = base64Decode(*text);
        EXPECT_EQ(cipher.size(), n / 8 * 8 + 8) << n;  // 8 bytes give 16: a full padding block
        EXPECT_EQ(desDecrypt(cipher, key), plain) << n;
    }
    const std::string utf8 = "\xea\xb8\x88\xec\x9d\x80 gold";
    // The text is enciphered under the key from the settings because readBack deciphers with that
    // one.
    EXPECT_EQ(readBack(*CryptUtil::Encrypt(utf8, SettingInfo::crypt_key)), utf8);
}

TEST(CryptUtilTest, OnlyTheFirstEightKeyCharactersCount) {
    EXPECT_EQ(CryptUtil::Encrypt("same", "k3v9q2lmEXTRA"), CryptUtil::Encrypt("same", "k3v9q2lm"));
    // The keys differ in their eighth character, the last that counts. DES ignores the lowest bit
    // of each key byte, so two keys that differ there alone would give equal ciphers; m (0x6D) and
    // X (0x58) differ in higher bits.
    EXPECT_NE(CryptUtil::Encrypt("same", "k3v9q2lX"), CryptUtil::Encrypt("same", "k3v9q2lm"));
}

TEST(CryptUtilTest, UnusableKeysGiveNothing) {
    platform::LogCapture log;
    EXPECT_EQ(CryptUtil::Encrypt("secret", "short"), std::nullopt);
    EXPECT_TRUE(log.contains("fewer than 8 characters"));
    // This key has eight characters, so its length is not the reason for the refusal: the accented
    // one takes two bytes outside ASCII.
    EXPECT_EQ(CryptUtil::Encrypt("secret", "k3v9q2\xc3\xa9x"), std::nullopt);
    EXPECT_TRUE(log.contains("not ASCII"));
}

TEST(CryptUtilTest, KnownDesBlock) {
    // The classic single-DES example: key 133457799BBCDFF1, block 0123456789ABCDEF.
    const platform::crypto::DesKey key{0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    const std::string block("\x01\x23\x45\x67\x89\xAB\xCD\xEF", 8);
    const auto cipher = platform::crypto::desEcbEncrypt(key, block);
    ASSERT_TRUE(cipher);
    // The plain text fills one block, so the padding adds a second. The known example covers the
    // first 8 bytes, which are compared below.
    ASSERT_EQ(cipher->size(), 16u);
    const std::vector<uint8_t> first(cipher->begin(), cipher->begin() + 8);
    EXPECT_EQ(first, (std::vector<uint8_t>{0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05}));
}

TEST(CryptUtilTest, KeysInTurnEachGiveTheirOwnCipher) {
    // Two classic single-DES examples, whole with their padding block, in turn on one thread: a text
    // under a key used before, after another key, and after a longer text.
    const platform::crypto::DesKey a{0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    const platform::crypto::DesKey b{0x0E, 0x32, 0x92, 0x32, 0xEA, 0x6D, 0x0D, 0x73};
    const std::string blockA("\x01\x23\x45\x67\x89\xAB\xCD\xEF", 8);
    const std::string blockB(8, '\x87');
    const std::vector<uint8_t> cipherA{0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05,
                                       0xFD, 0xF2, 0xE1, 0x74, 0x49, 0x29, 0x22, 0xF8};
    const std::vector<uint8_t> cipherB{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                       0xA9, 0x13, 0xF4, 0xCB, 0x0B, 0xD3, 0x0F, 0x97};
    struct Case {
        const platform::crypto::DesKey* key;
        std::string plain;
        const std::vector<uint8_t>* cipher;
    };
    // A cipher context kept between calls could carry over an old key or leftover bytes. The rows
    // therefore repeat a key, switch, switch back, and follow a 12-byte text with an 8-byte one.
    // That longer text has no expected cipher and is just required to succeed.
    const Case cases[] = {
        {&a, blockA, &cipherA}, {&a, blockA, &cipherA}, {&b, blockB, &cipherB},
        {&a, blockA, &cipherA}, {&b, blockB + "tail", nullptr}, {&b, blockB, &cipherB},
    };
    int step = 0;
    for (const auto& c : cases) {
        const auto cipher = platform::crypto::desEcbEncrypt(*c.key, c.plain);
        ASSERT_TRUE(cipher) << step;
        if (c.cipher) {
            EXPECT_EQ(*cipher, *c.cipher) << step;
        }
        ++step;
    }
}

TEST(CryptUtilTest, Base64Table) {
    // The lengths 0 to 6 go twice through each remainder by three, so two, one and no padding
    // signs all occur.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : cases) {
        const std::vector<uint8_t> bytes(plain.begin(), plain.end());
        EXPECT_EQ(platform::crypto::base64Encode(bytes), text) << plain;
    }
    // Longer than one encoding chunk, still on one line.
    const std::vector<uint8_t> big(10000, 0xAB);
    const std::string text = platform::crypto::base64Encode(big);
    // For 10000 bytes this is 3334 groups of four, 13336 characters. Padding written between
    // chunks would make the text longer.
    EXPECT_EQ(text.size(), (big.size() + 2) / 3 * 4);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(base64Decode(text), std::vector<unsigned char>(big.begin(), big.end()));
}

// Runs in a fresh process so that the cipher is loaded there for the first time.
TEST(CryptUtilDeathTest, WithoutTheLegacyProviderNothingIsSent) {
    // In this style the child process starts the test program anew instead of forking with its
    // state, so a provider loaded by an earlier test is not there already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto empty = platform::DataDir::get() / "no-modules";
    // DES belongs to OpenSSL's legacy provider, and the child points the module search at an empty
    // directory before its first encryption. It exits with 0 when the encryption gives nothing,
    // the snapshot is empty and the guardian is still queued after an acknowledgement. The message
    // is matched against the child's error output, which is why the log echo is switched on.
    EXPECT_EXIT(
        {
            std::filesystem::create_directories(empty);
            setenv("OPENSSL_MODULES", empty.c_str(), 1);
            platform::setLogEcho(true);
            auto player = std::make_shared<Player>();
            player->id = 1;
            PlayerDataSet::player = player;
            auto g = std::make_shared<Guardian>();
            g->guardian_type = "G_A";
            g->set_level(2);
            const bool none = !CryptUtil::Encrypt("plain", "k3v9q2lm");
            const bool empty_param = ZUtil::getSfggmParam().empty();
            ZUtil::saveLastSentTime();
            const bool kept = ZUtil::level_up_guardian_dict.size() == 1;
            std::exit(none && empty_param && kept ? 0 : 1);
        },
        testing::ExitedWithCode(0), "legacy provider cannot be loaded");
}

}  // namespace
}  // namespace game
