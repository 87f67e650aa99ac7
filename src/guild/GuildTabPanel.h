// A tab area of a guild popup that another content fills from its own folder (the guild war's league
// rankings): bound once, its texts reloaded with the language, filled on each showing of its tab.
#pragma once

#include "platform/Engine.h"

namespace game {

class GuildTabPanel : public platform::Component {
public:
    virtual void initUI() = 0;
    virtual void initLocale() = 0;
    virtual void Build() = 0;
};

}  // namespace game
