// One message of the mailbox.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/foundation/Bean.h"
#include "player/Reward.h"

namespace game {

class Mail : public Bean {
public:
    Mail();

    std::string type;  // "adv": the advert mail
    int64_t id = 0;    // unique within its type
    std::string title, content;
    std::string content_value1, content_value2, content_value3;
    bool is_read = false;
    int64_t send_at = 0;    // server unix seconds
    int64_t expire_at = 0;  // server unix seconds
    std::optional<Reward> reward;

    void setdata(const platform::json::Value& json) override;
    bool isAdv() const { return type == "adv"; }
};

}  // namespace game
