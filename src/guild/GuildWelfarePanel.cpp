// The welfare tab.
#include "guild/GuildWelfarePanel.h"

#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/RewardType.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

// Shows the guild's welfare points and a scrolled list with a row per welfare model, and lets the
// guild's master reset the welfare for cash. The first build creates the rows, sizes the list and
// registers two Updater listeners; later builds refresh the same rows. A reset passes a grade
// check, a price check, a confirmation and a cash check before the request goes out, and its reply
// repaints points and rows.
constexpr const char* kGuildWelfarePanelTag = "GuildWelfarePanel";
// The listeners are lambdas, so these names identify them; onDestroy must pass the same key and
// name to remove them.
constexpr const char* kGuildWelfarePanelGearOp = "GuildWelfarePanel.buildPoint";
constexpr const char* kGuildWelfarePanelRefreshOp = "GuildWelfarePanel.refreshWelfare";

}  // namespace

void GuildWelfarePanel::init() {
    if (onInit) return;
    auto* root = gameObject();
    pointValueText = requireElement<Text>(root, "frame_refresh/GearInfo/text");
    resetBtn_.bind(root, "frame_refresh/btn_refresh", [this] { onClickResetBtn(); });
    resetBtnText = requireElement<Text>(root, "frame_refresh/btn_refresh/Text");
    infoBtn_.bind(root, "frame_refresh/GearInfo/icon_info", [this] { onClickInfoBtn(); });
    scroll = requireElement<platform::ui::ScrollRect>(root, "frame_refresh/frame_BuffSlot/ScrollView");
    onInit = true;
    initLocale();

    platform::GameObject* content = scroll && scroll->content ? scroll->content->gameObject() : nullptr;
    auto layout = PrefabManager::getInstancePrefab("guild_welfare_slot");
    // Without a list or a template the tab still works for points and reset: slotDic stays empty
    // and the row loops do nothing.
    if (!content || !layout) {
        Log::w(kGuildWelfarePanelTag, "no list or no row template guild_welfare_slot");
    } else {
        slotPool = std::make_unique<ObjectPool<GuildWelfareSlot>>(
            [layout](platform::GameObject* parent) { return layout->instantiate(parent); }, *content, POOL_SIZE);
        // Counts the rows really made, not the models, since null models are skipped and the pool
        // may give no row. Seven rows make the content seven times ROW_HEIGHT high, with its width
        // unchanged.
        int rows = 0;
        for (const auto& model : GuildDataSet::getGuildWelfareModelList()) {
            if (!model) continue;
            auto* row = slotPool->GetObj();
            if (!row) break;
            row->init(model);
            slotDic[model->id] = row;
            ++rows;
        }
        if (auto* rect = scroll->content.get())
            rect->setSize({rect->size().x, ROW_HEIGHT * static_cast<float>(rows)});
    }

    // The listeners hold while the tab's object is active.
    Updater::addCallbackNoParam(Key::resource_change_guild_gear, this, kGuildWelfarePanelGearOp, [this] {
        if (listening()) buildPoint();
    });
    Updater::addCallbackNoParam(Key::guild_welfare_refresh, this, kGuildWelfarePanelRefreshOp, [this] {
        if (listening()) refreshWelfare();
    });
    linked_ = true;
}

// False while the tab or a parent is inactive. A refresh skipped then isn't lost, because build
// paints points and rows again.
bool GuildWelfarePanel::listening() const {
    return gameObject() && gameObject()->activeInHierarchy();
}

void GuildWelfarePanel::initLocale() {
    for (auto* t : {pointValueText, resetBtnText})
        if (t) Locale::setFontByLocale(t);
    if (resetBtnText) resetBtnText->text = Locale::get("GUARDIAN_FILTER_INIT");
}

void GuildWelfarePanel::build() {
    // Must come first, as it finds the elements and creates the rows that the following steps
    // fill.
    init();
    buildPoint();
    buildScroll();
    if (scroll) scroll->setVerticalNormalizedPosition(1);
    setShown(gameObject(), true);
}

void GuildWelfarePanel::buildPoint() {
    const auto guild = GuildDataSet::getCurGuild();
    if (pointValueText)
        pointValueText->text = guild ? ZUtil::getSimplifiedBigDouble(guild->welfare_point, 0, 2) : "0";
}

void GuildWelfarePanel::buildScroll() {
    for (auto& [id, row] : slotDic) row->build();
}

void GuildWelfarePanel::refreshWelfare() {
    buildScroll();
}

void GuildWelfarePanel::reloadLocale() {
    if (!onInit) return;
    initLocale();
    for (auto& [id, row] : slotDic) row->reloadLocale();
}

void GuildWelfarePanel::onClickInfoBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::guild_welfare_info);
}

void GuildWelfarePanel::onClickResetBtn() {
    const auto own = GuildDataSet::getCurPlayerGuild();
    // Grade 3 alone gets past this check; a player without a guild record gets the same toast as a
    // lower grade.
    if (!own || own->grade != 3) {
        UIManager::playToast(Locale::get("GUILD_WELFARE_RESET_ONLY_MASTER"));
        return;
    }
    const int cost = GuildDataSet::resetGuildWelfareCost();
    // A negative cost means that there is no price, so the question isn't opened. A cost of 0
    // would pass.
    if (cost < 0) {
        Log::w(kGuildWelfarePanelTag, "no welfare reset price: the reset is refused");
        return;
    }
    auto self = gameObject()->weak_from_this();
    UIManager::loadYesNoCostPopup(Locale::get("GUILD_WELFARE_RESET_DESC"), RewardType::cash, Util::digit(cost), false,
                                  [self, this](const ObjectArray*) {
                                      if (self.lock()) onClickResetConfirmBtn();
                                  });
}

void GuildWelfarePanel::onClickResetConfirmBtn() {
    // The price is read again, since it may have changed while the question was open.
    const int cost = GuildDataSet::resetGuildWelfareCost();
    if (cost < 0) {
        Log::w(kGuildWelfarePanelTag, "no welfare reset price: the reset is refused");
        return;
    }
    const auto& player = PlayerDataSet::player;
    // Cash equal to the price is enough: with a price of 500, 500 passes and 499 gets the toast. A
    // missing player counts as not enough.
    if (!player || player->cash < cost) {
        UIManager::playToast(Locale::get("NOT_ENOUGH_DIAMOND_2"));
        return;
    }
    auto self = gameObject()->weak_from_this();
    GuildLogic::welfareReset([self, this] {
        // The panel may be gone by the time the reply arrives, so the handle is checked before
        // anything is repainted.
        if (self.lock()) afterWelfareReset();
    });
}

void GuildWelfarePanel::afterWelfareReset() {
    buildPoint();
    buildScroll();
    // Tells the displays listening for cash changes to update, as the reset is paid in cash.
    Updater::runCallback(Key::resource_change_cash);
}

void GuildWelfarePanel::onDestroy() {
    resetBtn_.release();
    infoBtn_.release();
    // False when init never ran, in which case no listener was registered.
    if (linked_) {
        Updater::removeCallbackNoParam(Key::resource_change_guild_gear, this, kGuildWelfarePanelGearOp);
        Updater::removeCallbackNoParam(Key::guild_welfare_refresh, this, kGuildWelfarePanelRefreshOp);
        linked_ = false;
    }
}

}  // namespace game
