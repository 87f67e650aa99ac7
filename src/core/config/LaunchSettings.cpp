// Settings file and command-line options of the executable.
#include "core/config/LaunchSettings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "core/config/SettingInfo.h"

namespace game {
namespace {

// Turns a settings file and command-line options into program settings through one shared routine.
// parse collects the options, applies each settings file, then packs the remaining options into a
// JSON object and sends it through the same apply, so the command line overrides the files. Most
// values land in static SettingInfo fields and take effect for the whole program, while a few,
// such as the data directory and screen size, stay in the returned object. Problems are gathered
// as text in errors and don't stop the remaining settings from being applied.
std::optional<Log::Level> levelFrom(const nlohmann::json& v) {
    if (v.is_number_integer()) return static_cast<Log::Level>(v.get<int>());
    if (!v.is_string()) return std::nullopt;
    std::string s = v.get<std::string>();
    // Upper-casing first lets "warn" and "Warn" match as well.
    std::transform(s.begin(), s.end(), s.begin(), ::toupper);
    if (s == "TRACE") return Log::Level::TRACE;
    if (s == "INFO") return Log::Level::INFO;
    if (s == "WARN") return Log::Level::WARN;
    if (s == "ERROR") return Log::Level::ERROR;
    if (s == "NONE" || s == "OFF") return static_cast<Log::Level>(5);
    return std::nullopt;
}

// Every entry of the table takes an endpoint override, so that the selected one has it whatever it is.
void forEachEntry(const std::function<void(SettingInfo&)>& fn) {
    for (auto& [name, e] : SettingInfo::setting) fn(e);
}

// [x, y, width, height] with a non-negative size.
std::optional<std::array<float, 4>> rectFrom(const nlohmann::json& v) {
    if (!v.is_array() || v.size() != 4) return std::nullopt;
    std::array<float, 4> r{};
    for (size_t i = 0; i < 4; ++i) {
        // Checked before the conversion, because get<float> throws on a string or an object.
        if (!v[i].is_number()) return std::nullopt;
        r[i] = v[i].get<float>();
    }
    // Only the size is restricted; x and y may be negative.
    if (r[2] < 0 || r[3] < 0) return std::nullopt;
    return r;
}

// An empty result makes the "&& str" conditions in apply fail, so a text setting given as a number
// ends in the final error branch.
std::optional<std::string> jsonText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

// Upper-case digits are refused too: "0a" passes for length 2, "0A" doesn't.
bool isLowerHex(const std::string& s, size_t length) {
    return s.size() == length &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The rewarded-ad network settings by key; null for another key.
std::string* adsSetting(const std::string& key) {
    // The map holds addresses of the static fields, so writing through the returned pointer
    // changes the setting itself.
    static const std::map<std::string, std::string*> keys = {
        {"primary_android_app_id_kor", &SettingInfo::primaryAndroidAppId_kor},
        {"primary_android_app_id_glo", &SettingInfo::primaryAndroidAppId_glo},
        {"primary_ios_app_id_kor", &SettingInfo::primaryIOSAppId_kor},
        {"primary_ios_app_id_glo", &SettingInfo::primaryIOSAppId_glo},
        {"primary_ad_unit_id_kor", &SettingInfo::primaryAdUnitId_kor},
        {"primary_ad_unit_id_glo", &SettingInfo::primaryAdUnitId_glo},
        {"fallback_ad_unit_id_kor", &SettingInfo::fallbackAdUnitId_kor},
        {"fallback_ad_unit_id_glo", &SettingInfo::fallbackAdUnitId_glo},
        {"fallback_sdk_key", &SettingInfo::fallbackSdkKey},
        {"standby_app_key_kor", &SettingInfo::standbyAppKey_kor},
        {"standby_app_key_glo", &SettingInfo::standbyAppKey_glo},
    };
    auto it = keys.find(key);
    return it == keys.end() ? nullptr : it->second;
}

// Fallback ad unit ids are 16 hexadecimal digits, the fallback SDK key 86 letters, digits, "-" and "_";
// every other ad setting is any text but empty.
bool adsSettingValid(const std::string& key, const std::string& value) {
    // Characters pass as unsigned char because isxdigit and isalnum are undefined for negative
    // values.
    auto all = [&](auto pred) {
        return std::all_of(value.begin(), value.end(), [&](unsigned char c) { return pred(c); });
    };
    // rfind with position 0 is a prefix test, so this one rule covers both the _kor and the _glo
    // key.
    if (key.rfind("fallback_ad_unit_id_", 0) == 0)
        return value.size() == 16 && all([](unsigned char c) { return std::isxdigit(c) != 0; });
    if (key == "fallback_sdk_key")
        return value.size() == 86 && all([](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
    return !value.empty();
}

}  // namespace

// Handles each key on its own: a refused scalar value adds an error, keeps the earlier value and
// lets the loop go on. Calling it again overwrites only the keys present in the new object, which
// is how parse layers files and options.
void LaunchSettings::apply(const nlohmann::json& obj, std::vector<std::string>& errors) {
    if (!obj.is_object()) {
        errors.push_back("settings must be a JSON object");
        return;
    }
    for (auto& item : obj.items()) {
        const std::string& key = item.key();
        const nlohmann::json& v = item.value();
        auto bad = [&] { errors.push_back("bad value for setting " + key); };
        auto str = jsonText(v);
        if (key == "build_setting") {
            // The name must already be in the table, since it selects one of its entries. Endpoint
            // overrides go to all entries, so it doesn't matter whether this key is handled before
            // or after them.
            if (str && SettingInfo::setting.contains(*str))
                SettingInfo::buildSetting = *str;
            else
                bad();
        } else if (key == "log_level") {
            auto l = levelFrom(v);
            if (l)
                forEachEntry([&](SettingInfo& e) { e.logLevel = *l; });
            else
                bad();
        } else if (key == "game_url" && str) {
            forEachEntry([&](SettingInfo& e) { e.gameUrl = *str; });
        } else if (key == "login_url" && str) {
            forEachEntry([&](SettingInfo& e) { e.loginUrl = *str; });
        } else if (key == "gateway_url" && str) {
            // Sets both addresses at once. nlohmann::json keeps its keys sorted by default, so
            // within one object this key comes after gateway_dev_url and gateway_live_url and
            // overwrites both.
            SettingInfo::vexaServiceDevUrl = SettingInfo::vexaServiceLiveUrl = *str;
        } else if (key == "gateway_dev_url" && str) {
            SettingInfo::vexaServiceDevUrl = *str;
        } else if (key == "gateway_live_url" && str) {
            SettingInfo::vexaServiceLiveUrl = *str;
        } else if (key == "vexa_type" && str) {
            // t stays empty unless the text equals one of the type names exactly, including case;
            // an empty t is reported and no entry changes.
            std::optional<SettingInfo::VexaType> t;
            for (auto c : {SettingInfo::VexaType::none, SettingInfo::VexaType::dev, SettingInfo::VexaType::live})
                if (*str == SettingInfo::vexaTypeName(c)) t = c;
            if (t)
                forEachEntry([&](SettingInfo& e) { e.vexaType = *t; });
            else
                bad();
        } else if (key == "build_type" && str) {
            // Same scheme as vexa_type: an exact name match, written to every entry of the table.
            std::optional<SettingInfo::BuildType> t;
            for (auto c : {SettingInfo::BuildType::korean, SettingInfo::BuildType::global,
                           SettingInfo::BuildType::china1, SettingInfo::BuildType::china2})
                if (*str == SettingInfo::buildTypeName(c)) t = c;
            if (t)
                forEachEntry([&](SettingInfo& e) { e.build_type = *t; });
            else
                bad();
        } else if (key == "crypt_key" && str) {
            // A shorter key is reported and the one already set stays in use.
            if (str->size() >= 8)
                SettingInfo::crypt_key = *str;
            else
                bad();
        } else if (key == "save_password" && str) {
            SettingInfo::savePassword = *str;
        } else if (key == "vexa_dev_key_kor" && str) {
            SettingInfo::vexaServiceDevKey_kor = *str;
        } else if (key == "vexa_dev_key_glo" && str) {
            SettingInfo::vexaServiceDevKey_glo = *str;
        } else if (key == "vexa_live_key_kor" && str) {
            SettingInfo::vexaServiceLiveKey_kor = *str;
        } else if (key == "vexa_live_key_glo" && str) {
            SettingInfo::vexaServiceLiveKey_glo = *str;
        } else if (key == "attribution_api_key" && str) {
            SettingInfo::attributionApiKey = *str;
        } else if (key == "attribution_api_secret" && str) {
            // The secret must be exactly 32 lower-case hexadecimal digits, so a truncated or
            // upper-case copy is caught here.
            if (isLowerHex(*str, 32))
                SettingInfo::attributionApiSecret = *str;
            else
                bad();
        } else if (key == "analytics_app_id" && str) {
            SettingInfo::analyticsAppId = *str;
        } else if (key == "analytics_api_key" && str) {
            SettingInfo::analyticsApiKey = *str;
        } else if (key == "terms_of_service_url_kor" && str) {
            SettingInfo::termsOfServiceUrl_kor = *str;
        } else if (key == "terms_of_service_url_glo" && str) {
            SettingInfo::termsOfServiceUrl_glo = *str;
        } else if (key == "privacy_policy_url_kor" && str) {
            SettingInfo::privacyPolicyUrl_kor = *str;
        } else if (key == "privacy_policy_url_glo" && str) {
            SettingInfo::privacyPolicyUrl_glo = *str;
        } else if (key == "partner_page_url" && str) {
            SettingInfo::partnerPageUrl = *str;
        } else if (key == "contact_mail_address" && str) {
            SettingInfo::contactMailAddress = *str;
        } else if (key == "http_connect_timeout" && v.is_number()) {
            // Zero is refused, 0.5 and 3600 are accepted. Fractions are allowed here, unlike in
            // http_low_speed_time, where 30.5 isn't an integer and falls to the final error
            // branch.
            if (v.get<double>() > 0 && v.get<double>() <= 3600)
                SettingInfo::httpConnectTimeout = v.get<double>();
            else
                bad();
        } else if (key == "http_low_speed_time" && v.is_number_integer()) {
            if (v.get<int64_t>() >= 1 && v.get<int64_t>() <= 3600)
                SettingInfo::httpLowSpeedTime = v.get<int64_t>();
            else
                bad();
        } else if (key == "http_max_reply_bytes" && v.is_number_integer()) {
            if (v.get<int64_t>() >= 1)
                SettingInfo::httpMaxReplyBytes = v.get<int64_t>();
            else
                bad();
        } else if (key == "snapshot_max_entries" && v.is_number_integer()) {
            // Zero is a valid value here, whereas http_max_reply_bytes needs at least 1.
            if (v.get<int64_t>() >= 0)
                SettingInfo::snapshotMaxEntries = v.get<int64_t>();
            else
                bad();
        } else if (auto* ads = adsSetting(key); ads && str) {
            // ads comes from the condition just above and is non-null only for a rewarded-ad key;
            // the accepted text is written straight into its SettingInfo field.
            if (adsSettingValid(key, *str))
                *ads = *str;
            else
                bad();
        } else if (key == "data_dir" && str) {
            dataDir = *str;
        } else if (key == "run_seconds" && v.is_number()) {
            runSeconds = v.get<double>();
        } else if (key == "seed" && v.is_number_integer()) {
            seed = v.get<uint64_t>();
        } else if (key == "screen_width" && v.is_number_integer()) {
            screenWidth = v.get<int>();
        } else if (key == "screen_height" && v.is_number_integer()) {
            screenHeight = v.get<int>();
        } else if (key == "safe_area") {
            // This key has no type condition, so a value that isn't an array reaches rectFrom and
            // is reported as a bad value, not as mistyped.
            auto r = rectFrom(v);
            if (r)
                safeArea = *r;
            else
                bad();
        } else if (key == "cutouts" && v.is_array()) {
            // A new list replaces the earlier one instead of adding to it. A bad rectangle is
            // reported and skipped while the others stay: three entries with one bad leave two
            // cutouts and one error.
            cutouts.clear();
            for (auto& c : v) {
                auto r = rectFrom(c);
                if (r)
                    cutouts.push_back(*r);
                else
                    bad();
            }
        } else {
            // Reached by unknown keys and also by known ones whose JSON type didn't fit their
            // condition.
            errors.push_back("unknown or mistyped setting " + key);
        }
    }
}

// Works in passes: split the arguments into name and value pairs, apply the settings files, then
// apply the other options. With game_url "a" in the file and --game-url b, the result is "b"
// wherever --settings stands. The object is returned even after errors, so the caller has to look
// at errors.
LaunchSettings LaunchSettings::parse(const std::vector<std::string>& args, std::vector<std::string>& errors) {
    LaunchSettings out;
    std::vector<std::pair<std::string, std::string>> opts;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        if (a == "--help" || a == "-h") {
            // Only recorded; the other arguments are still read and applied.
            out.help = true;
            continue;
        }
        // Flags are matched as whole arguments before the value handling, so they never consume
        // the argument after them.
        if (a == "--auto-play") {
            out.autoPlay = true;
            continue;
        }
        if (a == "--fixed-step") {
            out.fixedStep = true;
            continue;
        }
        if (a.rfind("--", 0) != 0) {
            errors.push_back("unexpected argument " + a);
            continue;
        }
        std::string name = a.substr(2), value;
        // Splits at the first "=", so "--game-url=a=b" gives the value "a=b".
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like and steps over it: in "--data-dir
            // --auto-play" the second word becomes the directory and isn't read as a flag.
            value = args[++i];
        } else {
            errors.push_back("option --" + name + " needs a value");
            continue;
        }
        opts.emplace_back(name, value);
    }
    // Files are applied in the order given, so a later one overrides an earlier one. settingsFile
    // keeps the last name, even if that file can't be read.
    for (auto& [name, value] : opts) {
        if (name != "settings") continue;
        out.settingsFile = value;
        std::ifstream in(value);
        if (!in) {
            errors.push_back("cannot read settings file " + value);
            continue;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        // With exceptions switched off, bad JSON comes back as a discarded value, which is tested
        // next.
        auto j = nlohmann::json::parse(ss.str(), nullptr, false);
        if (j.is_discarded())
            errors.push_back("settings file is not JSON: " + value);
        else
            out.apply(j, errors);
    }
    // Building an object gives these options the same checks as the file. An option given twice
    // keeps its last value.
    nlohmann::json cli = nlohmann::json::object();
    for (auto& [name, value] : opts) {
        if (name == "settings") continue;
        if (name == "game-url") cli["game_url"] = value;
        else if (name == "gateway-url") cli["gateway_url"] = value;
        else if (name == "login-url") cli["login_url"] = value;
        else if (name == "data-dir") cli["data_dir"] = value;
        else if (name == "log-level") cli["log_level"] = value;
        else if (name == "build-setting") cli["build_setting"] = value;
        else if (name == "run-seconds" || name == "seed") {
            char* end = nullptr;
            double d = std::strtod(value.c_str(), &end);
            // The whole text has to be a number: an empty value, "12x" and "-1" are all refused.
            if (end == value.c_str() || *end != '\0' || d < 0) {
                errors.push_back("option --" + name + " needs a number");
                continue;
            }
            // apply accepts a seed only as an integer, hence the cast; it cuts a fraction, so 7.9
            // becomes 7.
            if (name == "seed")
                cli["seed"] = static_cast<uint64_t>(d);
            else
                cli["run_seconds"] = d;
        } else
            errors.push_back("unknown option --" + name);
    }
    out.apply(cli, errors);
    return out;
}

// Returns a string literal, which the caller must not free. The text isn't derived from parse, so
// a new option has to be added in both places.
const char* LaunchSettings::usage() {
    return "usage: client [--settings FILE] [--game-url URL] [--gateway-url URL] [--login-url URL]\n"
           "              [--data-dir DIR] [--log-level TRACE|INFO|WARN|ERROR] [--run-seconds S]\n"
           "              [--build-setting NAME] [--seed N] [--auto-play]\n"
           "              [--fixed-step]\n";
}

}  // namespace game
