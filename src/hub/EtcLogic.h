// The "etc" requests of the hub: attendance, notices, the notice banner list, tutorial and cut-scene
// reports, and the urgent-notice bar.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hub/AttendRecords.h"
#include "hub/direction/TutorialType.h"

namespace game {

class EtcLogic {
public:
    using Callback = std::function<void()>;
    using BannerCallback = std::function<void(const std::vector<std::shared_ptr<BannerBean>>* list)>;

    // "etc/AttendPage"; the reply replaces the attendance of EtcDataSet, then cb runs. Each request
    // keeps its own cb; nothing runs on failure.
    static void attendPage(Callback cb);
    // "etc/Notice"; a reply with "notice_list" replaces and rewinds the notice queue; cb runs after
    // every reply, one without a list too. Each request keeps its own cb; a failed request does not
    // run it (the request layer's comm_fail tells of it).
    static void notice(Callback cb);
    // "etc/BannerListPage" with "key" = the interface language's name in lower case. A reply with
    // "banner_list" opens banner_list with its records; callback (may be empty) then gets the list,
    // or null when the reply had none.
    static void reqBannerListPage(BannerCallback callback);

    // The language's name as the banner request sends it ("english", "chinesesimplified").
    static std::string bannerLanguageKey();

    // Sends "etc/ProcTutorial" under the network-wait overlay; the reply is stored by
    // DirectionDataSet.afterProcTutorial for this request's own type, then cb runs. Not on failure.
    static void procTutorial(TutorialType tutorialType, Callback cb);
    // Sends "etc/ProcCutScene" with the new progress; its reply is not read.
    static void procCutScene(int cutSceneId);
    // Sends "plugin/CommunityPage"; its reply is not read.
    static void communityPage();

    // Shows the urgent-notice bar with the server's text (escaped, never markup), or hides it when
    // text is empty.
    static void showUrgentNotice(const std::string& text);
};

}  // namespace game
