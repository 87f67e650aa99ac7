// The offline progress result popup.
#include "player/OvertimeUI.h"

#include <charconv>

#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Text;

// Shows the offline result passed in by makeParam and, on its one button, announces the flask and
// gold changes and unloads itself. build is the entry: it calls init, which finds the elements and
// binds the button once, then fills the values and shows the popup. The amounts are only displayed
// here; nothing in this class adds them to the player. Registering under "OvertimeUI" ties the
// class to that name in UIRegistry.
const bool kOvertimeUIRegistered = UIRegistry::add<OvertimeUI>("OvertimeUI");

// Parallel to kLabelKeys and to labels: entry i of all three is the same label, so the fourth
// path, time/text, gets the text of "OVER_TIME_TIME". An addition must go at the same place in
// each, and the size of labels must follow.
constexpr const char* kLabelPaths[] = {
    "PopUP/Title/Text",
    "PopUP/Frame/Text",
    "PopUP/Frame/Result_title/Text",
    "PopUP/Frame/Result_frame/time/text",
    "PopUP/Frame/Result_frame/start/text",
    "PopUP/Frame/Result_frame/finish/text",
    "PopUP/Frame/Result_frame/velocity/text",
    "PopUP/Frame/Result_frame/item/text",
    "PopUP/Frame/Result_frame/gold/text",
    "PopUP/Frame/Btn_Yellow/Text",
};
constexpr const char* kLabelKeys[] = {"OVER_TIME",    "OVER_TIME_DESCRIPTION", "RESULT",         "OVER_TIME_TIME",
                                      "START_STAGE",  "END_STAGE",             "PROGRESS_SPEED", "FLASK",
                                      "GOLD",         "DIALOG_OK"};

}  // namespace

// The keys and value types are the ones build reads back, int64_t for the time and float for the
// speed; change both together.
UIParam OvertimeUI::makeParam(int64_t time, int start_stage, int end_stage, float spd, const BigDouble& flask,
                              const BigDouble& gold) {
    auto p = newParam();
    (*p)["time"] = time;
    (*p)["start_stage"] = start_stage;
    (*p)["end_stage"] = end_stage;
    (*p)["spd"] = spd;
    (*p)["flask"] = flask;
    (*p)["gold"] = gold;
    return p;
}

std::string OvertimeUI::timeText(int64_t seconds) {
    const int64_t hours = seconds / 3600;
    // For 7384 seconds: 2 hours, 123 - 120 = 3 minutes, 4 seconds. Hours are not rolled over into
    // days.
    const int64_t minutes = seconds / 60 - hours * 60;
    return std::to_string(hours) + "h " + std::to_string(minutes) + "m " + std::to_string(seconds % 60) + "s";
}

std::string OvertimeUI::spdText(float spd) {
    char buf[32];
    // to_chars ignores the C locale, so the decimal sign stays a point, and it writes no
    // terminating zero, which is why the string is built from the end pointer.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, spd);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void OvertimeUI::init() {
    // build can run again on the same popup; the elements are then kept and the button is not
    // bound twice.
    if (onInit) return;
    auto* root = gameObject();
    for (size_t i = 0; i < labels.size(); ++i) labels[i] = platform::ui::requireElement<Text>(root, kLabelPaths[i]);
    const std::string frame = "PopUP/Frame/Result_frame/";
    timeValue = platform::ui::requireElement<Text>(root, frame + "time/text_quantity");
    startValue = platform::ui::requireElement<Text>(root, frame + "start/text_quantity");
    endValue = platform::ui::requireElement<Text>(root, frame + "finish/text_quantity");
    spdValue = platform::ui::requireElement<Text>(root, frame + "velocity/text_quantity");
    flaskValue = platform::ui::requireElement<Text>(root, frame + "item/text_quantity");
    goldValue = platform::ui::requireElement<Text>(root, frame + "gold/text_quantity");
    exit_.bind(root, "PopUP/Frame/Btn_Yellow", [this] { onClickExit(); });
    onInit = true;
    // Comes after the look-ups because it writes to the labels found above.
    initLocale();
}

// Also runs from reloadLocale, so the labels are set again without touching the numbers.
void OvertimeUI::initLocale() {
    for (size_t i = 0; i < labels.size(); ++i) {
        applyLocaleFont(labels[i]);
        if (labels[i]) labels[i]->text = Locale::get(kLabelKeys[i]);
    }
    applyLocaleFont({timeValue, startValue, endValue, spdValue, flaskValue, goldValue});
}

void OvertimeUI::build(const UIParam& param) {
    init();
    // A key absent from the parameters shows as zero.
    if (timeValue) timeValue->text = timeText(paramOr<int64_t>(param, "time", 0));
    if (startValue) startValue->text = std::to_string(paramOr<int>(param, "start_stage", 0));
    if (endValue) endValue->text = std::to_string(paramOr<int>(param, "end_stage", 0));
    if (spdValue) spdValue->text = spdText(paramOr<float>(param, "spd", 0)) + " " + Locale::get("STAGE_PER_MIN");
    if (flaskValue) flaskValue->text = ZUtil::getSimplifiedBigDouble(paramOr<BigDouble>(param, "flask", BigDouble()));
    if (goldValue) goldValue->text = ZUtil::getSimplifiedBigDouble(paramOr<BigDouble>(param, "gold", BigDouble()));
    SoundControl::playEffect("get_reward_2");
    // Shown last, when all the values are in place.
    gameObject()->setActive(true);
}

void OvertimeUI::onClickExit() {
    // Raised before the unload, while this object still exists.
    Updater::runCallback(Updater::CallbackKey::resource_change_flask);
    Updater::runCallback(Updater::CallbackKey::resource_change_gold);
    UIManager::unload(this, false);
}

void OvertimeUI::onDestroy() {
    // The button's handler captures this, so the binding is let go together with the popup.
    exit_.release();
}

}  // namespace game
