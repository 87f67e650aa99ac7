// Settings of one run of the executable: a settings file (JSON) and command-line options override the
// build configuration's defaults (endpoints, keys, passwords, log level, data folder, run length).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct LaunchSettings {
    std::optional<std::string> settingsFile;
    std::optional<std::string> dataDir;
    double runSeconds = 10.0;
    std::optional<uint64_t> seed;
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    // Safe area and display cut-outs in screen pixels, origin bottom left: [x, y, width, height].
    std::optional<std::array<float, 4>> safeArea;
    std::vector<std::array<float, 4>> cutouts;
    bool help = false;
    // "--auto-play": a headless player goes through the title into the game scene.
    bool autoPlay = false;
    // "--fixed-step": frames of 1/60 s for the run's seconds of game time, as fast as they run, in place
    // of the wall clock.
    bool fixedStep = false;

    // Reads "--settings FILE", "--game-url URL", "--gateway-url URL", "--data-dir DIR",
    // "--log-level LEVEL", "--run-seconds S" (and "--name=value" forms), "--auto-play", "--fixed-step".
    // The settings file is read first, the other options then override it. Problems are appended to errors.
    static LaunchSettings parse(const std::vector<std::string>& args, std::vector<std::string>& errors);

    // Applies one settings object to the build configuration. Known keys: build_setting, log_level,
    // game_url, login_url, gateway_url, gateway_dev_url, gateway_live_url, vexa_type, build_type,
    // crypt_key, save_password, vexa_dev_key_kor, vexa_dev_key_glo, vexa_live_key_kor,
    // vexa_live_key_glo, attribution_api_key, attribution_api_secret, analytics_app_id,
    // analytics_api_key, terms_of_service_url_kor, terms_of_service_url_glo,
    // privacy_policy_url_kor, privacy_policy_url_glo, partner_page_url, contact_mail_address, data_dir,
    // run_seconds, seed,
    // screen_width, screen_height, safe_area, cutouts, http_connect_timeout (seconds),
    // http_low_speed_time (whole seconds), http_max_reply_bytes, snapshot_max_entries.
    // Rewarded-ad keys: primary_android_app_id_kor|_glo, primary_ios_app_id_kor|_glo,
    // primary_ad_unit_id_kor|_glo, fallback_ad_unit_id_kor|_glo, fallback_sdk_key, standby_app_key_kor|_glo.
    void apply(const nlohmann::json& obj, std::vector<std::string>& errors);

    static const char* usage();
};

}  // namespace game
