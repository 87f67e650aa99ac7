// The tournament live-watch popup, its war rows and their guild panels.
#include "guildwar/TourWatchPopup.h"

#include <string>
#include <utility>
#include <vector>

#include "core/foundation/Bean.h"
#include "core/foundation/Log.h"
#include "core/foundation/ObjectArray.h"
#include "core/foundation/Updater.h"
#include "core/util/RichText.h"
#include "guild/GuildDataSet.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/Json.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::ui::findElement;
using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

// Lists the tournament wars that can be watched live, one league at a time, and starts watching
// the chosen one. build clears the view and requests the live list; afterCall stores the round and
// the leagues, and BuildList fills a row for each match of curLeague. Rows are kept in slotDict by
// position and reused across leagues. A click on a row reaches selectSLot, which stores the row's
// match in selectOne; onClickWatch checks that match and passes its war id to the
// forcefight_watch_battle callback. A round of 0 means there is no list to draw.
const bool kTourWatchPopupRegistered = UIRegistry::add<TourWatchPopup>("TourWatchPopup");
constexpr const char* kTourWatchTag = "[TourWatchPopup]";
const std::string kWatchContent = "PopUp/frame/frame_List/ScrollView/Viewport/Content";

void watchSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

std::string watchValue(const char* key, const std::string& param) {
    return Locale::getValue(key, std::vector<std::string>{param}).value_or("");
}

// The heading of a live war by its round and its first guild; none leaves the row's heading as it was.
const char* watchHeading(int round, const TournyGuild& g0) {
    switch (round) {
        case 4: {
            static const char* const kMatch[4] = {"TOURNAMENT_ROUND_4_MATCH_1", "TOURNAMENT_ROUND_4_MATCH_2",
                                                  "TOURNAMENT_ROUND_4_MATCH_3", "TOURNAMENT_ROUND_4_MATCH_4"};
            // Places 0 to 7 form four pairs, and the division by 2 gives the match: places 4 and 5
            // both give index 2, the third heading. Anything outside would index past the table.
            if (g0.placementId2 < 0 || g0.placementId2 > 7) return nullptr;
            return kMatch[g0.placementId2 / 2];
        }
        case 5:
            // Two things decide the heading: guilds without a loss take matches 1 and 2, the
            // others 3 and 4, and places up to 3 take the first of each pair. A guild at place 5
            // with one loss gets match 4.
            if (g0.loss < 1) return g0.placementId2 <= 3 ? "TOURNAMENT_ROUND_5_MATCH_1" : "TOURNAMENT_ROUND_5_MATCH_2";
            return g0.placementId2 <= 3 ? "TOURNAMENT_ROUND_5_MATCH_3" : "TOURNAMENT_ROUND_5_MATCH_4";
        case 6:
            // Exactly one loss leads to match 1 or 2, told apart by isSecondFirstBattleLose; any
            // other count is match 3.
            if (g0.loss != 1) return "TOURNAMENT_ROUND_6_MATCH_3";
            return g0.isSecondFirstBattleLose() ? "TOURNAMENT_ROUND_6_MATCH_2" : "TOURNAMENT_ROUND_6_MATCH_1";
        case 7:
            return "TOURNAMENT_ROUND_7_MATCH_1";
        default:
            return nullptr;
    }
}

}  // namespace

// ---- guild panel

void WatchGuildSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textName = requireElement<Text>(root, "Text_name");
    objEmblem = requireObject(root, "DeptEmblem");
    imgEmblem = requireElement<platform::ui::Image>(root, "DeptEmblem/Emblem");
    objMagi = requireObject(root, "DeptEmblem/Group/icon_magi");
    objMecha = requireObject(root, "DeptEmblem/Group/icon_mecha");
    if (textName) textName->richText = false;
    onInit = true;
    initLocale();
}

void WatchGuildSlot::initLocale() { applyLocaleFont(textName); }

// Takes null for a missing guild and then blanks the name and hides the emblem group, because a
// reused row would otherwise still show an earlier guild.
void WatchGuildSlot::Build(const TournyGuild* guild) {
    initUI();
    if (!guild) {
        watchSet(textName, "");
        setShown(objEmblem, false);
        return;
    }
    setShown(objEmblem, true);
    watchSet(textName, RichText::escape(guild->name));
    if (imgEmblem) imgEmblem->sprite = GuildDataSet::getEmblemSprite(guild->emblem);
    // Only the exact text "Meca" selects the mecha icon; any other legion shows the magi one, so
    // exactly one of the two is on.
    const bool meca = guild->legion == "Meca";
    setShown(objMecha, meca);
    setShown(objMagi, !meca);
}

// ---- war row

void WarchMainSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textBattle = requireElement<Text>(root, "frame/Text_Battle");
    // Pairs each path with the address of the member to fill, so both sides run through the same
    // binding code. A missing object leaves its member null, which Build and initLocale test for.
    for (auto [path, slot] : {std::pair{"frame/DeptInfo", &guildLeft}, std::pair{"frame/DeptInfo_Enemy", &guildRight}}) {
        auto* obj = requireObject(root, path);
        if (!obj) continue;
        *slot = obj->getComponent<WatchGuildSlot>();
        if (!*slot) *slot = obj->addComponent<WatchGuildSlot>();
        (*slot)->initUI();
    }
    objSelect = requireObject(root, "frame/SelectFrame");
    btn_.bind(root, "frame/btn_this", [this] { onClickThis(); });
    onInit = true;
    initLocale();
}

void WarchMainSlot::initLocale() {
    applyLocaleFont(textBattle);
    if (guildLeft) guildLeft->initLocale();
    if (guildRight) guildRight->initLocale();
}

// Can be called repeatedly on the same row: it replaces the match and callback and drops the
// selection frame. A null match, or one with fewer than two guilds, is logged and still drawn,
// with the missing side blank.
void WarchMainSlot::Build(int round, std::shared_ptr<TournyMatchView> match, Callback onSelect) {
    initUI();
    curViewOne = std::move(match);
    callback = std::move(onSelect);
    setSelect(false);
    const auto& guilds = curViewOne ? curViewOne->guilds : nullptr;
    const TournyGuild* g0 = guilds && guilds->size() > 0 ? (*guilds)[0].get() : nullptr;
    const TournyGuild* g1 = guilds && guilds->size() > 1 ? (*guilds)[1].get() : nullptr;
    if (!g0 || !g1)
        Log::w(kTourWatchTag, "a live war without two guilds", curViewOne ? curViewOne->war_id : 0);
    if (g0) {
        // The heading goes by the first guild alone. When watchHeading returns null, as for round
        // 3, the text is left alone.
        if (const char* key = watchHeading(round, *g0)) watchSet(textBattle, Locale::get(key));
    } else if (round >= 4 && round <= 7) {
        // Nothing to name the war by: no heading of an earlier war stays.
        watchSet(textBattle, "");
    }
    if (guildLeft) guildLeft->Build(g0);
    if (guildRight) guildRight->Build(g1);
}

void WarchMainSlot::setSelect(bool on) { setShown(objSelect, on); }

// Passes the row itself to the callback; the popup's selectSLot then sets the frame, since only
// the popup can clear it on the other rows.
void WarchMainSlot::onClickThis() {
    SoundControl::playEffectBtn(1);
    if (callback) callback(this);
}

void WarchMainSlot::onDestroy() { btn_.release(); }

// ---- popup

std::weak_ptr<platform::GameObject> TourWatchPopup::handle() const { return gameObject()->weak_from_this(); }

void TourWatchPopup::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textTitle = requireElement<Text>(root, "PopUp/frame/title/Text");
    textLeague = requireElement<Text>(root, "PopUp/frame/League/LeagueFrame/Text");
    prev_.bind(root, "PopUp/frame/League/Btn_prev", [this] { onClickPrev(); });
    next_.bind(root, "PopUp/frame/League/Btn_next", [this] { onClickNext(); });
    objContent = requireObject(root, kWatchContent);
    objSlot = requireObject(root, kWatchContent + "/Slot");
    // The row object that comes with the layout stays hidden; slotAt creates the visible rows from
    // WarchMainSlot::kLayout.
    setShown(objSlot, false);
    watch_.bind(root, "PopUp/frame/btn", [this] { onClickWatch(); });
    textWatch = requireElement<Text>(root, "PopUp/frame/btn/Text");
    textLive = requireElement<Text>(root, "PopUp/frame/btn/frame/Text");
    close_.bind(root, "PopUp/close_icon", [this] { onClickClose(); });
    onInit = true;
    initLocale();
}

void TourWatchPopup::initLocale() {
    applyLocaleFont({textTitle, textLeague, textWatch, textLive});
    watchSet(textTitle, Locale::get("TOURNAMENT_OBSERVE_TITLE"));
    watchSet(textWatch, Locale::get("TOURNAMENT_OBSERVE_ENTRY"));
    watchSet(textLive, Locale::get("FORCEFIGHT_LIVE_VIEW_MSG"));
    // Empty at the first call from initUI; rows created later set their own fonts through slotAt,
    // so this loop serves later language changes.
    for (auto& [i, row] : slotDict) row->initLocale();
}

void TourWatchPopup::build(const UIParam&) {
    initUI();
    watchSet(textLeague, "");
    ClearSlot();
    // Until the reply arrives, round 0 makes BuildList return at once, so the league buttons draw
    // nothing.
    curRound = 0;
    watchList = nullptr;
    curLeague = 1;
    // The reply may come after the popup is gone. The weak handle is therefore tested before any
    // member is touched, and the loading display is ended here in that case, as afterCall, which
    // otherwise ends it, does not run.
    WarLogic::reqTournyWatchLive([self = handle(), this](const json::Value& response) {
        if (!self.lock()) {
            UIManager::endCommLoading();
            return;
        }
        afterCall(response);
    });
}

void TourWatchPopup::afterCall(const json::Value& response) {
    try {
        // A reply without a round leaves the 0 set by build, and nothing is drawn.
        if (const auto round = response.find("round"); round.present() && !round.isNull())
            curRound = round.toInt("round");
        const auto leagues = response.find("league_list");
        // A missing or null league_list becomes an empty list, not a null one; null is left for a
        // reply that could not be read.
        watchList = std::make_shared<std::vector<std::shared_ptr<TournyMatchLeagueView>>>(
            leagues.present() && !leagues.isNull() ? Bean::makeBeanList<TournyMatchLeagueView>(leagues)
                                                   : std::vector<std::shared_ptr<TournyMatchLeagueView>>{});
    } catch (const platform::JsonError& e) {
        Log::e(kTourWatchTag, "live list not read", e.what());
        // The round may already have been stored when reading the leagues fails, so both are reset
        // and no half-read reply is shown.
        curRound = 0;
        watchList = nullptr;
    }
    UIManager::endCommLoading();
    BuildList(curLeague);
}

// Hides the rows without destroying them, so slotAt can hand them out again.
void TourWatchPopup::ClearSlot() {
    for (auto& [i, row] : slotDict) setShown(row->gameObject(), false);
}

// Returns the row kept for this position or creates it under objContent. Null means that the
// content object or the row layout is missing, and the caller has to stop.
WarchMainSlot* TourWatchPopup::slotAt(int index) {
    if (auto it = slotDict.find(index); it != slotDict.end()) return it->second;
    if (!objContent) return nullptr;
    auto obj = platform::ui::Layout::instantiate(WarchMainSlot::kLayout, objContent);
    if (!obj) {
        Log::w(kTourWatchTag, "row layout missing", WarchMainSlot::kLayout);
        return nullptr;
    }
    obj->setName("Slot" + std::to_string(index));
    auto* row = obj->addComponent<WarchMainSlot>();
    row->initUI();
    slotDict[index] = row;
    return row;
}

// Draws the league in curLeague, so callers change that member first. All rows are hidden before
// the used ones are shown again: going from five matches to two leaves rows 2 to 4 hidden.
void TourWatchPopup::BuildList(int) {
    if (curRound == 0) return;
    ClearSlot();
    maxLeague = watchList ? static_cast<int>(watchList->size()) : 0;
    watchSet(textLeague, watchValue("TOURNAMENT_MATCH_LEAGUE", std::to_string(curLeague)));
    if (!watchList) return;
    std::shared_ptr<TournyMatchLeagueView> entry;
    // There is no break, so if two entries carry the same league number the later one is used.
    for (const auto& league : *watchList)
        if (league && league->league == curLeague) entry = league;
    if (!entry || !entry->matchList || entry->matchList->empty()) return;
    int i = 0;
    for (const auto& match : *entry->matchList) {
        auto* row = slotAt(i);
        if (!row) return;
        // The row keeps this callback, so it holds the weak handle too and does nothing once the
        // popup's object is gone.
        row->Build(curRound, match, [self = handle(), this](WarchMainSlot* r) {
            if (self.lock()) selectSLot(r);
        });
        setShown(row->gameObject(), true);
        ++i;
    }
}

void TourWatchPopup::selectSLot(WarchMainSlot* row) {
    if (!row) return;
    // Clearing every row first leaves a single frame on, whichever row was chosen before.
    for (auto& [i, r] : slotDict) r->setSelect(false);
    selectOne = row->curViewOne;
    row->setSelect(true);
}

void TourWatchPopup::onClickPrev() {
    SoundControl::playEffectBtn(1);
    if (curLeague <= 1) return;
    --curLeague;
    BuildList(curLeague);
}

void TourWatchPopup::onClickNext() {
    SoundControl::playEffectBtn(1);
    // The upper limit is the number of entries in the list: with three entries the button stops at
    // league 3. The sound plays even when the league does not change.
    if (curLeague >= maxLeague) return;
    ++curLeague;
    BuildList(curLeague);
}

void TourWatchPopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

bool TourWatchPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

void TourWatchPopup::onClickWatch() {
    SoundControl::playEffectBtn(1);
    const auto& t = WarDataSet::tournyData;
    if (!t) {
        Log::w(kTourWatchTag, "watch pressed without the tournament state");
        return;
    }
    // The checks run from general to particular: watching must be open, a war must be chosen, and
    // that war must not have ended. When watching is closed, next_round tells the two messages
    // apart, with 0 meaning the tournament is over.
    if (!t->is_watch) {
        UIManager::playToast(Locale::get(t->next_round != 0 ? "SERVER_invalid_round" : "TOURNAMENT_ENDED"));
        return;
    }
    if (!selectOne) {
        UIManager::playToast(Locale::get("TOURNAMENT_OBSERVE_SELECT"));
        return;
    }
    // An end time above 0 marks a finished war; the toast adds the request to select another, and
    // the popup stays open.
    if (selectOne->war_end_at > 0) {
        UIManager::playToast(Locale::get("SERVER_war_ended") + "\n" + Locale::get("TOURNAMENT_OBSERVE_SELECT"));
        return;
    }
    // Copied to a local because selectOne belongs to the popup, which is unloaded before the
    // callback runs; no member is used after that.
    const int32_t warId = selectOne->war_id;
    UIManager::unload(this, false);
    // The id travels in a std::any as int32_t, so the receiver has to read it back as exactly that
    // type.
    Updater::runParamCallback(Updater::CallbackKey::forcefight_watch_battle, ObjectArray{std::any(warId)});
}

void TourWatchPopup::reloadLocale() {
    if (onInit) initLocale();
}

void TourWatchPopup::onDestroy() {
    // The buttons are bound in initUI, so without it there is nothing to release. The rows release
    // their own button in their onDestroy.
    if (!onInit) return;
    prev_.release();
    next_.release();
    watch_.release();
    close_.release();
}

}  // namespace game
