// The mailbox store.
#include "hub/mail/MailDataSet.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/login/GameLogin.h"
#include "hub/MainUI.h"
#include "platform/Reset.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
// Keeps the mailbox in static storage, grouped by mail type, with each mail identified by type and
// id together. Server replies enter through setMailList and setMail, which add or replace but
// don't remove; deleteMail, deleteAllMail and reset do the removing. Readers get shared pointers,
// and getMailList builds a fresh sorted vector without reordering the store. Mail changes are not
// announced from here, so the caller must raise the Updater event itself; only the new-mail flag
// is pushed on to the main screen.
const bool kMailDataSetReset = platform::onReset([] { MailDataSet::reset(); });

}  // namespace

Mail::Mail() = default;

// Writes every field, so filling a used object again leaves no old value behind: a missing text
// becomes empty, a missing number 0, and the reward is cleared before it is looked for.
void Mail::setdata(const json::Value& j) {
    auto text = [&j](const char* key) { return json::getText(j, key).value_or(""); };
    type = text("type");
    id = json::getLong(j, "id", 0);
    title = text("title");
    content = text("content");
    content_value1 = text("content_value1");
    content_value2 = text("content_value2");
    content_value3 = text("content_value3");
    is_read = json::getBool(j, "is_read", false);
    send_at = json::getLong(j, "send_at", 0);
    expire_at = json::getLong(j, "expire_at", 0);
    reward.reset();
    if (const json::Value r = j.find("reward"); r.isObject()) reward = Reward::fromJson(r);
}

// The flag is stored first and kept even when the main screen is not there to show it.
void MailDataSet::new_mail_exist(bool flag) {
    new_mail = flag;
    if (auto* main = dynamic_cast<MainUI*>(UIManager::getUI(UI::Type::main))) main->buildMailNew(flag);
}

void MailDataSet::setMailList(const json::Value& array) {
    if (!array.present()) return;
    if (!array.isArray()) {
        Log::w("MailDataSet", "mail_list is not a list");
        return;
    }
    array.forEach([](const json::Value& o) { setMail(o); });
}

void MailDataSet::setMailList(const std::vector<MailPtr>& list) {
    for (auto& m : list) setMail(m);
}

void MailDataSet::setMail(MailPtr mail) {
    if (!mail) return;
    auto g = std::find_if(mail_dict.begin(), mail_dict.end(), [&](const Group& x) { return x.type == mail->type; });
    if (g == mail_dict.end()) {
        mail_dict.push_back({mail->type, {}});
        // push_back may move the groups, so the iterator is taken again from the end.
        g = std::prev(mail_dict.end());
    }
    // Ids are unique only within a type, hence the search inside one group. A second mail with
    // type "a" and id 7 takes the place of the first in the list; whoever still holds the old
    // pointer keeps the old copy.
    auto m = std::find_if(g->mails.begin(), g->mails.end(), [&](const MailPtr& x) { return x->id == mail->id; });
    if (m != g->mails.end()) {
        *m = std::move(mail);
    } else {
        g->mails.push_back(std::move(mail));
    }
}

void MailDataSet::setMail(const json::Value& object) {
    if (!object.isObject()) return;
    setMail(Bean::makeBean<Mail>(object));
}

MailDataSet::MailPtr MailDataSet::getMail(const std::string& type, int64_t id) {
    for (auto& g : mail_dict) {
        if (g.type != type) continue;
        for (auto& m : g.mails)
            if (m->id == id) return m;
    }
    return nullptr;
}

std::vector<MailDataSet::MailPtr> MailDataSet::getMailList(MailSortType sort) {
    std::vector<MailPtr> all;
    for (auto& g : mail_dict) all.insert(all.end(), g.mails.begin(), g.mails.end());
    if (sort == MailSortType::SendDate) {
        // Adverts first, then the newest: send_at 200 comes before 100. On equal times the lower
        // id wins, and mails of different types with the same id keep their group order because
        // the sort is stable.
        std::stable_sort(all.begin(), all.end(), [](const MailPtr& a, const MailPtr& b) {
            if (a->isAdv() != b->isAdv()) return a->isAdv();
            if (a->send_at != b->send_at) return a->send_at > b->send_at;
            return a->id < b->id;
        });
    } else if (sort == MailSortType::RemainTime) {
        // Adverts first again, but then ascending: expire_at 100 comes before 200, so the mail
        // that runs out soonest leads.
        std::stable_sort(all.begin(), all.end(), [](const MailPtr& a, const MailPtr& b) {
            if (a->isAdv() != b->isAdv()) return a->isAdv();
            if (a->expire_at != b->expire_at) return a->expire_at < b->expire_at;
            return a->id < b->id;
        });
    }
    return all;
}

void MailDataSet::deleteAllMail() { mail_dict.clear(); }

void MailDataSet::deleteMail(const std::string& type, int64_t id) {
    for (auto& g : mail_dict) {
        if (g.type != type) continue;
        // A group that becomes empty stays in mail_dict and keeps its place for later mails of
        // that type.
        std::erase_if(g.mails, [id](const MailPtr& m) { return m->id == id; });
    }
}

void MailDataSet::reset() {
    mail_dict.clear();
    new_mail = false;
}

namespace {

// The login hand-over steps this data set receives.
const bool kMailDataSetLoginSteps = GameLogin::addSteps({
    {"MailDataSet.new_mail_exist",
     [](const json::Value& v) { MailDataSet::new_mail_exist(v.toBool("new_mail")); }},
});

}  // namespace

}  // namespace game
