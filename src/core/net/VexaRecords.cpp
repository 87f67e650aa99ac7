// Field tables of the gateway records and the device side of the text checksums.
#include "core/net/VexaRecords.h"

#include <cctype>

#include "core/net/LocalSave.h"

namespace game {

VexaServer::VexaServer() {
    static const bool kInit = Bean::initBean<VexaServer>({{"idx", &VexaServer::idx},
                                                          {"code", &VexaServer::code},
                                                          {"state", &VexaServer::state},
                                                          {"game_url", &VexaServer::game_url}});
    (void)kInit;
}

VexaProvider::VexaProvider() {
    static const bool kInit = Bean::initBean<VexaProvider>({{"provider", &VexaProvider::provider},
                                                            {"update_url", &VexaProvider::update_url},
                                                            {"limit_version", &VexaProvider::limit_version},
                                                            {"recom_version", &VexaProvider::recom_version}});
    (void)kInit;
}

VexaMessage::VexaMessage() {
    static const bool kInit = Bean::initBean<VexaMessage>({{"stop_title", &VexaMessage::stop_title},
                                                           {"stop_message", &VexaMessage::stop_message},
                                                           {"stop_link", &VexaMessage::stop_link},
                                                           {"notice_title", &VexaMessage::notice_title},
                                                           {"notice_message", &VexaMessage::notice_message}});
    (void)kInit;
}

VexaLocale::VexaLocale() {
    for (int i = 0; i < static_cast<int>(Language::Unknown); ++i) {
        const auto language = static_cast<Language>(i);
        if (!isSupportedLanguage(language)) continue;
        std::string name = keyOf(language);
        clientChecksum[name] = LocalSave::getLocaleChecksum(languageName(language));
        serverChecksum[name] = 0;
    }
}

std::string VexaLocale::keyOf(Language language) {
    std::string name = languageName(language);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

Notice::Notice() {
    static const bool kInit = Bean::initBean<Notice>({{"type", &Notice::type}, {"body", &Notice::body}});
    (void)kInit;
}

}  // namespace game
