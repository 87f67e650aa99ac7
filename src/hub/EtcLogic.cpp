// The "etc" requests: attendance, notices, the banner list, tutorial and cut-scene reports.
#include "hub/EtcLogic.h"

#include <algorithm>
#include <cctype>

#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "core/platform/AdsPlugIn.h"
#include "core/util/RichText.h"
#include "hub/BannerListPopup.h"
#include "hub/EtcDataSet.h"
#include "hub/direction/DirectionDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
constexpr const char* kEtcLogicTag = "[EtcLogic]";

// The ads wrapper asks for the banner list through this; wiring, not state, so it is set once.
const bool kBannerLink = [] {
    AdsPlugIn::reqBannerListPage = [] { EtcLogic::reqBannerListPage(nullptr); };
    return true;
}();

}  // namespace

void EtcLogic::attendPage(Callback cb) {
    Comm::send("etc/AttendPage", "attend_page_response", {}, [cb = std::move(cb)](const json::Value& body) {
        EtcDataSet::setAttendPage(json::getLong(body, "attend_target_time", 0), body.find("attend_list"),
                                  body.find("extra_attend_page_list"), json::getBool(body, "is_first_time", false));
        if (cb) cb();
    });
}

void EtcLogic::notice(Callback cb) {
    // The caller waits for this whatever the reply held: one without a list keeps the list and runs cb.
    Comm::send(
        "etc/Notice", "notice_response", {},
        [cb](const json::Value& body) {
            EtcDataSet::setNoticeList(body.find("notice_list"));
            if (cb) cb();
        },
        {.onMissing = [cb] {
            if (cb) cb();
        }});
}

std::string EtcLogic::bannerLanguageKey() {
    std::string key = languageName(Locale::getCurLocaleLang());
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

void EtcLogic::reqBannerListPage(BannerCallback callback) {
    Comm::request(
        Comm::Type::main, "etc/BannerListPage",
        [callback = std::move(callback)](const Response& res) {
            if (res.json) Log::i(kEtcLogicTag, "banner list", json::excerpt(*res.json));
            const Json* array = res.json ? json::find(*res.json, "banner_list") : nullptr;
            if (!array || !array->is_array()) {
                if (callback) callback(nullptr);
                return;
            }
            auto list = readRecordList<BannerBean>(*array, "banner_list");
            for (const auto& b : list) Log::i(kEtcLogicTag, "oneB = " + b->Key + ", " + b->Link);
            UIManager::load(UI::Type::banner_list, BannerListPopup::makeParam(list));
            if (callback) callback(&list);
        },
        {"key", bannerLanguageKey()});
}

void EtcLogic::procTutorial(TutorialType tutorialType, Callback cb) {
    // Each request keeps its own type and continuation, so two reports in flight do not cross. A reply
    // without its object still ends the step.
    auto apply = [tutorialType, cb = std::move(cb)](const json::Value& body) {
        DirectionDataSet::afterProcTutorial(body.find("reward"), body.find("reward_result"), tutorialType);
        if (cb) cb();
    };
    Comm::send("etc/ProcTutorial", "proc_tutorial_response",
               {"tutorial_id", std::to_string(static_cast<int>(tutorialType))},
               [apply](const json::Value& body) { apply(body); },
               {.spinner = Comm::Spinner::delayed,
                .spinnerEnd = Comm::SpinnerEnd::after_handler,
                .onMissing = [apply] { apply(json::Value()); }});
}

void EtcLogic::procCutScene(int cutSceneId) {
    Comm::request(Comm::Type::main, "etc/ProcCutScene", [](const Response&) {},
                  {"cut_scene", std::to_string(cutSceneId)});
}

void EtcLogic::communityPage() {
    Comm::request(Comm::Type::main, "plugin/CommunityPage", [](const Response&) {});
}

void EtcLogic::showUrgentNotice(const std::string& text) {
    UIManager::setUrgent(!text.empty(), RichText::escape(text));
}

}  // namespace game
