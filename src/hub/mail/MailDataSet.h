// The client's copy of the mailbox and the new-mail flag.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hub/mail/Mail.h"
#include "platform/Json.h"

namespace game {

class MailDataSet {
public:
    enum class MailSortType { None = 0, SendDate = 1, RemainTime = 2 };
    using MailPtr = std::shared_ptr<Mail>;

    // One group of mails of a type, in insertion order.
    struct Group {
        std::string type;
        std::vector<MailPtr> mails;
    };
    // Groups in creation order.
    static inline std::vector<Group> mail_dict;
    static inline bool new_mail = false;

    static bool new_mail_exist() { return new_mail; }
    // Stores the flag and shows or hides the main screen's new-mail mark.
    static void new_mail_exist(bool flag);

    static void setMailList(const platform::json::Value& array);
    static void setMailList(const platform::Json* array) {
        setMailList(array ? platform::json::Value(*array) : platform::json::Value());
    }
    static void setMailList(const std::vector<MailPtr>& list);
    static void setMail(MailPtr mail);
    static void setMail(const platform::json::Value& object);
    static MailPtr getMail(const std::string& type, int64_t id);
    static std::vector<MailPtr> getMailList(MailSortType mailSortType);
    static void deleteAllMail();
    static void deleteMail(const std::string& type, int64_t id);

    static void reset();
};

}  // namespace game
