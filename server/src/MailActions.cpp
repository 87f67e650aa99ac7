// A mailbox per server run, read from mail/Mailbox.sample.json: reads mark read, claims remove the mail
// and pay its reward, claim all skips the kinds only a single claim takes, expired mails answer
// "expired". Also "etc/ProcTutorial" (a reward on a chain's last tutorial) and "etc/ProcCutScene".
#include "MailActions.h"

#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "GameServer.h"

namespace server {
namespace {

using nlohmann::json;

// Serves a mailbox held in memory and shared by the mail handlers below through one shared_ptr.
// The box is filled once at registration; after that a handler takes the mutex before it searches,
// changes or copies the mails, and holds it until its reply is built, so no two requests can take
// the same mail. A mail is addressed by its type together with its id as text. Nothing is written
// back to the file, so a restart brings claimed mails back. The tutorial and cut-scene handlers
// stand apart and keep no state.
struct Mailbox {
    std::mutex mutex;
    json mails = json::array();
};

Reply badParameter() { return Reply::json({{"message", "invalid_parameter"}}, 400); }

// The index of the mail (type, id) in the box, or -1.
int find(const json& mails, const std::string& type, const std::string& id) {
    // A linear scan in which the first match wins. The stored number is turned into text for the
    // comparison, so id 7 matches "7" but not "07", and a mail without an id is found as "0". The
    // index holds only while the caller keeps the lock and erases nothing.
    for (size_t i = 0; i < mails.size(); ++i) {
        const auto& m = mails[i];
        if (m.value("type", "") == type && std::to_string(m.value("id", int64_t{0})) == id) return static_cast<int>(i);
    }
    return -1;
}

// A mail is expired from the very second of its expire_at on. One without that member reads as 0
// and so counts as expired.
bool expired(const json& mail) { return mail.value("expire_at", int64_t{0}) <= static_cast<int64_t>(std::time(nullptr)); }

// Kinds that only a single claim takes.
bool singleClaimOnly(const std::string& kind) {
    // Built on the first call and shared by later ones.
    static const std::set<std::string> kinds = {
        "four_star_recruit", "four_five_star_recruit", "five_star_recruit", "five_star_equipment",
        "six_star_equipment", "seven_star_equipment", "eight_star_equipment", "nine_star_equipment", "equipment",
        "guardian", "random_box", "dmon", "dmon_egg", "guildboss_box", "invention", "three_six_invention",
        "four_four_invention", "four_six_invention", "five_five_invention", "five_six_invention",
        "six_six_invention", "invention_dungeon_ticket"};
    // rfind from position 0 can match only at the start, which makes it a prefix test:
    // "pickable_x" passes, "x_pickable_" does not.
    return kinds.count(kind) || kind.rfind("pickable_", 0) == 0;
}

// Removes (type, id) and answers with its reward; "expired" for a mail past its time.
Reply claim(Mailbox& box, const Fields& fields) {
    const auto type = field(fields, "type");
    const auto id = field(fields, "mail_id");
    // The "sfggm" field only has to be present; its value is not read.
    if (!type || !id || !field(fields, "sfggm")) return badParameter();
    std::lock_guard lock(box.mutex);
    const int i = find(box.mails, *type, *id);
    if (i < 0) return Reply::json({{"recv_mail_response", {{"result", "not_found"}, {"reward_result", json::object()}}}});
    // Copied before the erase, since a reference into the array would no longer point to this mail
    // afterwards.
    json mail = box.mails[i];
    // The mail leaves the box whether or not it has expired, so a second claim of it answers
    // "not_found".
    box.mails.erase(box.mails.begin() + i);
    json body = {{"result", expired(mail) ? "expired" : "success"}, {"reward_result", json::object()}};
    if (!expired(mail) && mail.contains("reward")) body["reward"] = mail["reward"];
    return Reply::json({{"recv_mail_response", body}});
}

// The ids that the selection-ticket claim answers "expired", and the reward it answers for a mail
// the box does not hold.
struct PickableData {
    // Type and id text, the same form that find compares, so a request's fields can be looked up
    // directly.
    std::set<std::pair<std::string, std::string>> expired;
    json reward;
};

// A missing or unreadable file gives empty data: no id is listed as expired and the fallback
// reward stays null. The parse is told not to throw, so bad JSON shows up as a discarded value.
PickableData loadPickable(const std::string& dataDir) {
    PickableData data;
    const auto text = readFile(dataDir + "/mail/MailPickable.json");
    if (!text) return data;
    const auto doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return data;
    // Entries lacking a type or an integer id are skipped, and the others still count.
    if (auto it = doc.find("expired_mail_ids"); it != doc.end() && it->is_array())
        for (const auto& m : *it)
            if (m.is_object() && m.contains("type") && m.contains("id") && m["id"].is_number_integer())
                data.expired.emplace(m.value("type", ""), std::to_string(m["id"].get<int64_t>()));
    if (auto it = doc.find("reward"); it != doc.end() && it->is_object()) data.reward = *it;
    return data;
}

// A selection-ticket claim: every field required and the choice not empty; listed ids and mails past
// their time answer "expired"; a mail of the box is removed and answers its reward.
Reply claimPickable(Mailbox& box, const PickableData& data, const Fields& fields) {
    // Once this loop has passed, the dereferences of the same fields below cannot meet an empty
    // optional.
    for (const char* name : {"language", "type", "mail_id", "sfggm", "select"})
        if (!field(fields, name)) return badParameter();
    if (field(fields, "select")->empty()) return badParameter();
    const std::string type = *field(fields, "type");
    const std::string id = *field(fields, "mail_id");
    json body = {{"result", "success"}, {"reward_result", json::object()}};
    std::lock_guard lock(box.mutex);
    const int i = find(box.mails, type, id);
    // Listed ids are expired whether or not the box holds them; a mail found in the box can also
    // expire by its own time.
    bool gone = data.expired.count({type, id}) > 0;
    json reward = data.reward;
    if (i >= 0) {
        gone = gone || expired(box.mails[i]);
        // The box's mail overrides the fallback reward even when it has none of its own: the
        // reward then becomes null and is left out of the reply. It has to be read before the
        // erase on the next line.
        reward = box.mails[i].value("reward", json());
        box.mails.erase(box.mails.begin() + i);
    }
    if (gone) {
        body["result"] = "expired";
    } else if (reward.is_object()) {
        // A null reward still answers "success", just without a "reward" member.
        body["reward"] = reward;
    }
    return Reply::json({{"recv_mail_response", body}});
}

json loadBox(const std::string& dataDir) {
    const auto text = readFile(dataDir + "/mail/Mailbox.sample.json");
    if (!text) return json::array();
    const auto doc = json::parse(*text, nullptr, false);
    // contains is false for anything but an object, so an array or a number at the top also ends
    // here. The check has to come before the lookup, because reading an absent key of a const json
    // is undefined.
    if (doc.is_discarded() || !doc.contains("mail_list") || !doc["mail_list"].is_array()) return json::array();
    return doc["mail_list"];
}

}  // namespace

// The files are read here, once, so later edits to them show only after a restart. With no usable
// mailbox file the handlers work on an empty box.
void registerMailActions(GameServer& server) {
    auto box = std::make_shared<Mailbox>();
    box->mails = loadBox(server.dataDir());

    server.setHandler("mail/MailPage", [box](const Fields&) {
        std::lock_guard lock(box->mutex);
        return Reply::json({{"mail_page_response", {{"mail_list", box->mails}}}});
    });
    server.setHandler("mail/ReadMail", [box](const Fields& fields) {
        const auto type = field(fields, "type");
        const auto id = field(fields, "mail_id");
        if (!type || !id) return badParameter();
        std::lock_guard lock(box->mutex);
        const int i = find(box->mails, *type, *id);
        if (i < 0) return Reply::json({{"read_mail_response", {{"result", "not_found"}}}});
        // A reference, not a copy, so that the read mark set below stays in the box for the next
        // page.
        json& mail = box->mails[i];
        if (expired(mail)) {
            // The reply still shows the expired mail, so it is copied before it is removed.
            json copy = mail;
            box->mails.erase(box->mails.begin() + i);
            return Reply::json({{"read_mail_response", {{"result", "expired"}, {"mail", copy}}}});
        }
        mail["is_read"] = true;
        return Reply::json({{"read_mail_response", {{"result", "success"}, {"mail", mail}}}});
    });
    server.setHandler("mail/RecvMail", [box](const Fields& fields) { return claim(*box, fields); });
    // Const after loading, so requests can read it without a lock of its own.
    auto pickable = std::make_shared<const PickableData>(loadPickable(server.dataDir()));
    server.setHandler("mail/MailPickable", [box, pickable](const Fields& fields) {
        return claimPickable(*box, *pickable, fields);
    });
    server.setHandler("mail/RecvAllMail", [box](const Fields& fields) {
        if (!field(fields, "sfggm")) return badParameter();
        std::lock_guard lock(box->mutex);
        json kept = json::array(), rewards = json::array();
        for (const auto& m : box->mails) {
            // A mail without a reward gets an empty kind, which keeps it in the box.
            const std::string kind = m.contains("reward") ? m["reward"].value("reward_type", "") : "";
            // Expired mails are not taken and not dropped here; they stay until they are read or
            // claimed singly. Mails of type "adv" are left for "mail/MailAdv".
            const bool takes = m.value("type", "") != "adv" && !kind.empty() && !singleClaimOnly(kind) && !expired(m);
            if (takes) {
                rewards.push_back(m["reward"]);
            } else {
                kept.push_back(m);
            }
        }
        // Replaced only after the loop, which walks the old array. It is copied rather than moved
        // because the reply lists the same mails.
        box->mails = kept;
        return Reply::json({{"recv_all_mail_response",
                             {{"mail_list", kept}, {"reward_result", json::object()}, {"reward_list", rewards}}}});
    });
    server.setHandler("mail/MailAdv", [box](const Fields&) {
        std::lock_guard lock(box->mutex);
        json body = {{"reward_result", json::object()}};
        // The mail looked for has type "adv" and id -1. When the box has none, the reply carries
        // the stamp but no reward.
        const int i = find(box->mails, "adv", "-1");
        if (i >= 0) {
            if (box->mails[i].contains("reward")) body["reward"] = box->mails[i]["reward"];
            box->mails.erase(box->mails.begin() + i);
        }
        body["player_stamp"] = {{"stamp_count", 1}, {"last_stamp_at", static_cast<int64_t>(std::time(nullptr))}};
        return Reply::json({{"mail_adv_response", body}});
    });

    // The last tutorial of the sample chain (1 then 12) pays a reward.
    server.setHandler("etc/ProcTutorial", [](const Fields& fields) {
        const auto id = field(fields, "tutorial_id");
        if (!id) return badParameter();
        json body = {{"reward_result", json::object()}};
        // The id is compared as text, so only exactly "12" pays; other ids get an empty
        // reward_result.
        if (*id == "12") body["reward"] = {{"reward_type", "cash"}, {"count", 100}, {"piece_id", 0}};
        return Reply::json({{"proc_tutorial_response", body}});
    });
    server.setHandler("etc/ProcCutScene", [](const Fields& fields) {
        if (!field(fields, "cut_scene")) return badParameter();
        return Reply::json({{"proc_cut_scene_response", json::object()}});
    });
}

}  // namespace server
