// Hub contents: a 1,000-mail mailbox page stored, sorted and shown in the mail popup, its sort and
// list fill alone, flipping its order, and reading a "tutorial" table of 5,000 rows.
#include <benchmark/benchmark.h>

#include <string>

#include "ScreenBench.h"

#include "hub/direction/DirectionDataSet.h"
#include "hub/mail/MailDataSet.h"
#include "hub/mail/MailUI.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"
#include "support/TempDataFolder.h"

namespace {

using bench_screens::Screens;
using platform::Json;
using game::MailDataSet;
using game::UIManager;
using Type = game::UI::Type;

// A "mail_page_response" mail list: the advert and 999 mails over three kinds.
Json mailList() {
    Json list = Json::array();
    // The id -1 lies outside the 1 to 999 used below, so no mail shares it. The LL suffix is there
    // because this time is past the range of a 32-bit int.
    list.push_back({{"type", "adv"}, {"id", -1}, {"send_at", 1}, {"expire_at", 4102444800LL},
                    {"reward", {{"reward_type", "cash"}, {"count", 50}, {"piece_id", 0}}}});
    const char* kinds[] = {"notice", "event", "compensation"};
    // With the advert above, 999 mails make the 1,000 that the first benchmark reports as items.
    // The multiplications scatter the times so that list order is not time order: i = 12 is sent
    // at 1699904972 and i = 13 at 1699997053. Since 7919 shares no factor with 100000, no two of
    // these mails have the same send_at.
    for (int i = 1; i < 1000; ++i)
        list.push_back({{"type", kinds[i % 3]},
                        {"id", i},
                        {"title", "Title %v1"},
                        {"content", "Body %v1 %v2"},
                        {"content_value1", "A"},
                        {"content_value2", "B"},
                        {"is_read", i % 2 == 0},
                        {"send_at", 1700000000 - (i * 7919) % 100000},
                        {"expire_at", 4000000000LL + (i * 104729) % 1000000},
                        {"reward", {{"reward_type", "gold"}, {"count", i}, {"piece_id", 0}}}});
    return list;
}

void BM_MailPageStoredSortedShown(benchmark::State& state) {
    Screens screens("bench-hub");
    const Json list = mailList();
    for (auto _ : state) {
        // Emptied inside the timed loop, so each round stores the full page into an empty mailbox
        // instead of over the ids of the round before.
        MailDataSet::deleteAllMail();
        MailDataSet::setMailList(&list);
        UIManager::load(Type::mail);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MailPageStoredSortedShown)->Unit(benchmark::kMillisecond);

void BM_MailSortAndListFill(benchmark::State& state) {
    Screens screens("bench-hub");
    const Json list = mailList();
    MailDataSet::setMailList(&list);
    UIManager::load(Type::mail);
    // Fetched once after the load and reused in every round, so the timed loop holds neither the
    // lookup nor the opening of the popup.
    auto* ui = testing_support::screenAs<game::MailUI>(Type::mail);
    for (auto _ : state) ui->buildList(true);
}
BENCHMARK(BM_MailSortAndListFill)->Unit(benchmark::kMillisecond);

void BM_MailFlipOrder(benchmark::State& state) {
    Screens screens("bench-hub");
    const Json list = mailList();
    MailDataSet::setMailList(&list);
    UIManager::load(Type::mail);
    auto* ui = testing_support::screenAs<game::MailUI>(Type::mail);
    // Each call starts from the order the last one left, so the reported time averages both
    // directions.
    for (auto _ : state) ui->onClickSort();
}
BENCHMARK(BM_MailFlipOrder)->Unit(benchmark::kMillisecond);

// 5,000 rows over the four lists.
Json tutorialTable() {
    Json tutorials = Json::array(), steps = Json::array(), lines = Json::array(), titles = Json::array();
    for (int t = 1; t <= 18; ++t)
        tutorials.push_back({{"tutorial_id", std::to_string(t)}, {"tutorial_name", "t"}, {"next_tutorial", "0"}});
    // Steps are dealt to the tutorials in turn, so rows of one tutorial are never adjacent: i = 0
    // goes to "1", i = 17 to "18" and i = 18 to "1" again.
    for (int i = 0; i < 2500; ++i)
        steps.push_back({{"id", i}, {"tutorial_type", std::to_string(1 + i % 18)}, {"speaker", "ALLY_NAME_2"},
                         {"script_key", "KEY_" + std::to_string(i)}, {"image", "patch_normal"}, {"react", false},
                         {"script_type", i % 5 == 0 ? "2" : "1"}});
    // The odd count brings the total to 5,000: 18 tutorials + 2,500 steps + 2,443 lines + 39
    // titles. The remainder keeps episode_id within the title ids 0 to 38.
    for (int i = 0; i < 2443; ++i)
        lines.push_back({{"episode_id", i % 39}, {"script_id", "LINE_" + std::to_string(i)}, {"speaker", "Narration"},
                         {"bg", "bg_1"}, {"speaker_image", "c_1"}, {"anim", "None"}});
    for (int i = 0; i < 39; ++i) titles.push_back({{"id", i}, {"name", "n"}, {"stage", i * 10}});
    return {{"direction_model_set",
             {{"tutorial_model_list", tutorials},
              {"tutorial_script_model_list", steps},
              {"cutscene_model_list", lines},
              {"cutscene_title_model_list", titles}}}};
}

void BM_TutorialTable5000Rows(benchmark::State& state) {
    testing_support::TempDataFolder folder("bench-hub");
    const Json table = tutorialTable();
    // The table is built before the clock runs and passed unchanged each time, so only the reading
    // is measured.
    for (auto _ : state) benchmark::DoNotOptimize(game::DirectionDataSet::initModel(table));
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_TutorialTable5000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
