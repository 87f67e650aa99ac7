// The hub's members of a story report's reply: the urgent notice and the new-mail flag.
#include "hub/EtcLogic.h"
#include "hub/mail/MailDataSet.h"
#include "player/StoryLogic.h"

namespace game {
namespace {

namespace json = platform::json;

const bool kHubStoryReportMembers =
    StoryLogic::addReportMember("EtcLogic.showUrgentNotice",
                                [](const StageUpdateResponse& r, const json::Value&) {
                                    EtcLogic::showUrgentNotice(r.urgent_notice);
                                }) &&
    StoryLogic::addReportMember(
        "MailDataSet.new_mail_exist",
        [](const StageUpdateResponse& r, const json::Value&) { MailDataSet::new_mail_exist(r.new_mail); });

}  // namespace
}  // namespace game
