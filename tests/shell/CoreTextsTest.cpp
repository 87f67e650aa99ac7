// What core's services take of the localisation and the local save: each slot provided, and the texts
// and the language read through core the same as through the localisation.
#include <gtest/gtest.h>

#include <string>

#include "core/config/Texts.h"
#include "core/foundation/Lock.h"
#include "core/util/ZUtil.h"
#include "platform/Prefs.h"
#include "shell/data/DataManager.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

TEST(CoreTextsTest, EverySlotIsProvided) {
    const struct {
        const char* name;
        bool provided;
    } slots[] = {
        {"Texts.get", Texts::get.provided()},
        {"Texts.language", Texts::language.provided()},
        {"Texts.parse", Texts::parse.provided()},
        {"Texts.loadBase", Texts::loadBase.provided()},
        {"ZUtil.saveValue", ZUtil::saveValue.provided()},
    };
    for (const auto& slot : slots) EXPECT_TRUE(slot.provided) << slot.name;
}

TEST(CoreTextsTest, CoreReadsTheLocalisationsTableAndLanguage) {
    // A file parsed through core fills the localisation's table and ends the "title" lock.
    Lock::start("title");
    Texts::parse(std::string("CORE_A||one^two\r\nCORE_B||\\nthree"));
    EXPECT_FALSE(Lock::onLock("title"));
    EXPECT_EQ(Locale::get("CORE_A"), "one\ntwo");
    // Look-ups through core give the same texts, and the key when it is missing.
    EXPECT_EQ(Texts::get("CORE_B"), "\nthree");
    EXPECT_EQ(Texts::get("CORE_MISSING"), "CORE_MISSING");

    platform::Prefs::SetString("device_lang", "japanese");
    EXPECT_EQ(Texts::language(), Language::Japanese);
    platform::Prefs::SetString("device_lang", "Thai");
    EXPECT_EQ(Texts::language(), Language::Thai);
}

TEST(CoreTextsTest, CoreWritesTheLocalSave) {
    ZUtil::saveValue("7_last_sent_time", "1700000000");
    EXPECT_EQ(DataManager::GetString("7_last_sent_time", ""), "1700000000");
    EXPECT_EQ(platform::Prefs::GetString("7_last_sent_time"), "1700000000");
}

}  // namespace
}  // namespace game
