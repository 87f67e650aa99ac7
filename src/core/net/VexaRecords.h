// Records of the service gateway (game servers, store provider, messages, text checksums) and the
// notice-ticker line that game-server replies deliver.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/config/Language.h"
#include "core/foundation/Bean.h"

namespace game {

// One game server of the gateway's list.
class VexaServer : public Bean {
  public:
    VexaServer();

    int32_t idx = 0;
    std::optional<std::string> code;
    int32_t state = 0;                    // below 1: in maintenance
    std::optional<std::string> game_url;  // base URL of the game server's requests
};

// The store provider's versions and update address.
class VexaProvider : public Bean {
  public:
    VexaProvider();

    std::optional<std::string> provider;
    std::optional<std::string> update_url;     // the client's store page
    std::optional<std::string> limit_version;  // lowest client version allowed to play
    std::optional<std::string> recom_version;  // lowest client version not asked to update
};

// The gateway's maintenance and notice texts, kept as received.
class VexaMessage : public Bean {
  public:
    VexaMessage();

    std::string stop_title;
    std::string stop_message;
    std::string stop_link;
    std::string notice_title;
    std::string notice_message;
};

// Text checksums by lower-case language name ("korean", "chinesesimplified"), for every language
// the game ships (isSupportedLanguage).
class VexaLocale {
  public:
    // Client checksums as saved on the device (0 when none), server checksums 0.
    VexaLocale();

    // The table key of a language: its value name in lower case.
    static std::string keyOf(Language language);

    std::map<std::string, int64_t> clientChecksum;
    std::map<std::string, int64_t> serverChecksum;
};

// One line of the main screen's rotating notice ticker.
class Notice : public Bean {
  public:
    Notice();

    std::string type;  // such as "Gacha"
    std::string body;
};

}  // namespace game
