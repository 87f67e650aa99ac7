// The "etc" requests: attendance, notices, the banner list, tutorial and cut-scene reports.
#include "hub/EtcLogic.h"

#include <algorithm>
#include <cctype>

#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "core/platform/AdsPlugIn.h"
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
    Comm::request(Comm::Type::main, "etc/AttendPage", [cb = std::move(cb)](const Response& res) {
        const Json* body = res.json ? json::find(*res.json, "attend_page_response") : nullptr;
        if (!body || !body->is_object()) {
            Log::w(kEtcLogicTag, "reply without attend_page_response");
            return;
        }
        EtcDataSet::setAttendPage(json::getLong(*body, "attend_target_time", 0), json::find(*body, "attend_list"),
                                  json::find(*body, "extra_attend_page_list"),
                                  json::getBool(*body, "is_first_time", false));
        if (cb) cb();
    });
}

void EtcLogic::notice(Callback cb) {
    Comm::request(Comm::Type::main, "etc/Notice", [cb = std::move(cb)](const Response& res) {
        const Json* body = res.json ? json::find(*res.json, "notice_response") : nullptr;
        if (!body || !body->is_object()) {
            Log::w(kEtcLogicTag, "reply without notice_response");
            return;
        }
        EtcDataSet::setNoticeList(json::find(*body, "notice_list"));
        if (cb) cb();
    });
}

std::string EtcLogic::bannerLanguageKey() {
    std::string key = languageName(Locale::getCurLocaleLang());
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

void EtcLogic::reqBannerListPage(BannerCallback callback) {
    Comm::request(Comm::Type::main, "etc/BannerListPage",
                  [callback = std::move(callback)](const Response& res) {
                      if (res.json) Log::i(kEtcLogicTag, "banner list", json::excerpt(*res.json));
                      const Json* array = res.json ? json::find(*res.json, "banner_list") : nullptr;
                      if (!array || !array->is_array()) {
                          if (callback) callback(nullptr);
                          return;
                      }
                      auto list = readRecordList<BannerBean>(array, "banner_list");
                      for (const auto& b : list) Log::i(kEtcLogicTag, "oneB = " + b->Key + ", " + b->Link);
                      UIManager::load(UI::Type::banner_list, BannerListPopup::makeParam(list));
                      if (callback) callback(&list);
                  },
                  {"key", bannerLanguageKey()});
}

void EtcLogic::procTutorial(TutorialType tutorialType, Callback cb) {
    UIManager::startCommLoading(true);
    // Each request keeps its own type and continuation, so two reports in flight do not cross.
    Comm::request(
        Comm::Type::main, "etc/ProcTutorial",
        [tutorialType, cb = std::move(cb)](const Response& res) {
            const Json* body = res.json ? json::find(*res.json, "proc_tutorial_response") : nullptr;
            if (!body || !body->is_object()) {
                Log::w(kEtcLogicTag, "reply without proc_tutorial_response");
                body = nullptr;
            }
            DirectionDataSet::afterProcTutorial(body ? json::find(*body, "reward") : nullptr,
                                                body ? json::find(*body, "reward_result") : nullptr, tutorialType);
            if (cb) cb();
            UIManager::endCommLoading();
        },
        {"tutorial_id", std::to_string(static_cast<int>(tutorialType))});
}

void EtcLogic::procCutScene(int cutSceneId) {
    Comm::request(Comm::Type::main, "etc/ProcCutScene", [](const Response&) {},
                  {"cut_scene", std::to_string(cutSceneId)});
}

void EtcLogic::communityPage() {
    Comm::request(Comm::Type::main, "plugin/CommunityPage", [](const Response&) {});
}

void EtcLogic::showUrgentNotice(const std::string& text) { UIManager::setUrgent(!text.empty(), text); }

}  // namespace game
