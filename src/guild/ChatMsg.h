// One line of a chat channel.
#pragma once

#include <cstdint>
#include <string>

#include "core/foundation/Bean.h"

namespace game {

struct ChatMsg : public Bean {
    ChatMsg();

    // Member lines: the text as sent. System lines (1, 4, 5): a text key and its argument joined by "@";
    // research lines (2): a text key and the research id.
    std::string data;
    std::string name;  // the sender's nickname
    int64_t time = 0;  // server time, Unix seconds
    int64_t id = 0;    // rises with every line of the chat server
    int32_t type = 0;  // 0 member, 1/4/5 system, 2 research; any other kind is not shown

    // Whether the line may be shown: a research line only while its research is known, not full and
    // running.
    bool isViewResearch() const;
};

}  // namespace game
