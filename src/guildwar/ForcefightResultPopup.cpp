// The guild war result popup, its member rows and the grade popup.
#include "guildwar/ForcefightResultPopup.h"

#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "guildwar/WarDataSet.h"
#include "platform/Effects.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::findElement;
using platform::ui::getElement;
using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

constexpr const char* kForcefightResultPopupTag = "[ForcefightResultPopup]";
const bool kForcefightResultPopupRegistered = UIRegistry::add<ForcefightResultPopup>("ForcefightResultPopup");
const bool kForcefightLeagueResultPopupRegistered =
    UIRegistry::add<ForcefightLeagueResultPopup>("ForcefightLeagueResultPopup");

void resultSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void resultFixed(Text* text, const std::string& value) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = value;
}

// A text with its one parameter; empty when the key is missing.
std::string resultValue(const char* key, const std::string& param) {
    return Locale::getValue(key, std::vector<std::string>{param}).value_or("");
}

platform::SkeletonAnimation* resultFigure(platform::GameObject* root, const std::string& path) {
    auto* obj = requireObject(root, path);
    if (!obj) return nullptr;
    auto* anim = obj->getComponent<platform::SkeletonAnimation>();
    return anim ? anim : obj->addComponent<platform::SkeletonAnimation>();
}

std::string playerSkin() { return PlayerDataSet::player ? PlayerDataSet::player->skin : std::string(); }

std::string gradeName(int grade) {
    const auto row = WarDataSet::getWarRankModel(grade);
    return row ? row->getGradeName() : std::string();
}

}  // namespace

void buildForcefightHero(platform::SkeletonAnimation* figure, const std::string& skin) {
    if (!figure) return;
    setShown(figure->gameObject(), false);
    if (auto* state = figure->animationState()) state->clearTracks();
    figure->skeletonDataAsset = ResourceManager::getUnitSpine("hero_SkeletonData");
    figure->initialSkinName = skin;
    if (!figure->initialize()) Log::w(kForcefightResultPopupTag, "no hero figure", skin);
    figure->scaleX = 2;
    figure->scaleY = 2;
    if (auto* state = figure->animationState()) state->setAnimation(0, "idle", true);
    setShown(figure->gameObject(), true);
}

// ---- member row

void ForcefoghtResultMemberSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    heroSd = resultFigure(root, "Hero/Sample");
    objMvp = findElement(root, "Image_MVP").get();
    textRank = getElement<Text>(root, "Text_Rank");
    textName = requireElement<Text>(root, "Text_name");
    textWin = requireElement<Text>(root, "Text_WIn");
    for (auto* t : {textName, textWin})
        if (t) Locale::setFontByLocale(t);
    if (textName) textName->richText = false;
    onInit = true;
}

void ForcefoghtResultMemberSlot::BuildMain(const std::string& name, const std::string& skin, int32_t kill,
                                           int32_t rank) {
    initUI();
    buildForcefightHero(heroSd, skin);
    setShown(objMvp, rank == 1);
    resultSet(textRank, resultValue("RANK", std::to_string(rank)));
    resultSet(textName, name);
    resultSet(textWin, resultValue("WIN_SHORT", std::to_string(kill)));
}

// ---- result popup

UIParam ForcefightResultPopup::makeParam(std::shared_ptr<const WarResultView> result) {
    auto param = newParam();
    (*param)["resultView"] = std::move(result);
    return param;
}

void ForcefightResultPopup::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    const char* names[2] = {"Victory", "Defeat"};
    for (int v = 0; v < 2; ++v) {
        View& view = views[v];
        const std::string base = names[v];
        view.obj = requireObject(root, base);
        view.hero = resultFigure(root, base + "/Guardians/Sample");
        view.memberTitle = requireElement<Text>(root, base + "/MemberRank/Text");
        const char* rows[3] = {"/MemberRankSlot/Slot", "/MemberRankSlot/Slot2", "/MemberRankSlot/Slot3"};
        for (int r = 0; r < 3; ++r) {
            auto* obj = requireObject(root, base + rows[r]);
            if (!obj) continue;
            auto* row = obj->getComponent<ForcefoghtResultMemberSlot>();
            if (!row) row = obj->addComponent<ForcefoghtResultMemberSlot>();
            row->initUI();
            view.members[r] = row;
        }
        view.rank = requireElement<Text>(root, base + "/Rank/Text_Rank");
        view.win = requireElement<Text>(root, base + "/Rank/Text_Win");
        if (v == 0) {
            view.pointLabel = requireElement<Text>(root, base + "/Point/Text_Rank");
            view.pointValue = requireElement<Text>(root, base + "/Point/Text_Win");
        } else {
            view.expLabel = requireElement<Text>(root, base + "/Result/DeptEXP/Text");
            view.expValue = requireElement<Text>(root, base + "/Result/DeptEXP/Text_point");
        }
        view.guide = requireElement<Text>(root, base + "/Text");
        view.confirmText = requireElement<Text>(root, base + "/btn_Confirm/Text");
        view.resultTitle = requireElement<Text>(root, base + "/Result/Title/Text");
        view.ladderLabel = requireElement<Text>(root, base + "/Result/DeptRankPoint/Text");
        view.ladderValue = requireElement<Text>(root, base + "/Result/DeptRankPoint/Text_point");
        view.ladderBonus = requireElement<Text>(root, base + "/Result/DeptRankPoint/Text_bonus");
        view.forceLabel = requireElement<Text>(root, base + "/Result/ForcePoint/Text");
        view.forceValue = requireElement<Text>(root, base + "/Result/ForcePoint/Text_point");
        view.forceBonus = requireElement<Text>(root, base + "/Result/ForcePoint/Text_bonus");
        view.coinLabel = requireElement<Text>(root, base + "/Result/ForceCoin/Text");
        view.coinValue = requireElement<Text>(root, base + "/Result/ForceCoin/Text_point");
        confirm_[v].bind(root, base + "/btn_Confirm", [this] { onClose(); });
    }
    onInit = true;
    initLocale();
}

void ForcefightResultPopup::initLocale() {
    for (View& view : views) {
        resultFixed(view.memberTitle, resultValue("FORCEFIGHT_RESULT_RANKING_TITLE", "부서원 순위"));
        resultFixed(view.pointLabel, resultValue("FORCEFIGHT_RESULT_POINT_SUBTITLE", "획득 기여도:"));
        resultFixed(view.guide, Locale::get("FORCEFIGHT_RESULT_INFO"));
        resultFixed(view.confirmText, Locale::get("ALERT_POPUP_BTN_NAME"));
        resultFixed(view.resultTitle, Locale::get("RESULT"));
        resultFixed(view.ladderLabel, Locale::get("FORCEFIGHT_RESULT_RANK_POINT_SUBTITLE"));
        resultFixed(view.expLabel, Locale::get("FORCEFIGHT_RESULT_EXP_POINT_SUBTITLE"));
        resultFixed(view.forceLabel, Locale::get("FORCEFIGHT_RESULT_FP_POINT_SUBTITLE"));
        resultFixed(view.coinLabel, Locale::get("FORCEFIGHT_RESULT_FC_POINT_SUBTITLE"));
        for (auto* t : {view.rank, view.win, view.pointValue, view.ladderValue, view.ladderBonus, view.expValue,
                        view.forceValue, view.forceBonus, view.coinValue})
            if (t) Locale::setFontByLocale(t);
    }
}

void ForcefightResultPopup::reloadLocale() {
    if (onInit) initLocale();
}

void ForcefightResultPopup::onDestroy() {
    for (auto& b : confirm_) b.release();
}

void ForcefightResultPopup::build(const UIParam& param) {
    initUI();
    const auto* held = paramOf<std::shared_ptr<const WarResultView>>(param, "resultView");
    resultView = held ? *held : nullptr;
    for (View& view : views) setShown(view.obj, false);
    if (!resultView) {
        Log::w(kForcefightResultPopupTag, "opened without a result");
        return;
    }
    fill(*resultView);
}

void ForcefightResultPopup::fill(const WarResultView& r) {
    View& view = views[r.is_win ? 0 : 1];
    setShown(view.obj, true);
    buildForcefightHero(view.hero, playerSkin());
    for (auto* row : view.members)
        if (row) setShown(row->gameObject(), false);
    const struct {
        const std::string& name;
        const std::string& skin;
        int32_t kill;
    } ranks[3] = {{r.rank1_name, r.rank1_skin, r.rank1_kill},
                  {r.rank2_name, r.rank2_skin, r.rank2_kill},
                  {r.rank3_name, r.rank3_skin, r.rank3_kill}};
    for (int i = 0; i < 3; ++i) {
        auto* row = view.members[i];
        if (!row || ranks[i].skin.empty()) continue;
        row->BuildMain(ranks[i].name, ranks[i].skin, ranks[i].kill, i + 1);
        setShown(row->gameObject(), true);
    }
    resultSet(view.rank, resultValue("FORCEFIGHT_RESULT_RANKING_1", std::to_string(r.rank)));
    resultSet(view.win, resultValue("FORCEFIGHT_RESULT_RANKING_2", std::to_string(r.kill)));
    resultSet(view.pointValue, std::to_string(r.get_guild_per_exp));
    resultSet(view.ladderValue, resultValue("FORCEFIGHT_RESULT_RANK_POINT_VALUE", std::to_string(r.ladder)));
    resultSet(view.ladderBonus, "+(" + std::to_string(r.point) + ")");
    resultSet(view.expValue, "+" + std::to_string(r.get_guild_per_exp));
    resultSet(view.forceValue, resultValue("FORCEFIGHT_RESULT_FORCE_POINT_VALUE", std::to_string(r.get_force_point)));
    resultSet(view.forceBonus, resultValue("FORCEFIGHT_RESULT_KILLBONUS", "+" + std::to_string(r.get_force_add_point)));
    resultSet(view.coinValue, resultValue("FORCEFIGHT_RESULT_FORCE_COIN_VALUE", std::to_string(r.get_force_coin)));
}

void ForcefightResultPopup::afterActivate() {
    if (resultView && resultView->prev_grade != resultView->cur_grade)
        UIManager::load(UI::Type::forcefight_league_change,
                        ForcefightLeagueResultPopup::makeParam(resultView->prev_grade, resultView->cur_grade));
}

void ForcefightResultPopup::onClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
    Updater::runCallback(Updater::CallbackKey::forcefight_result_popup_close);
}

bool ForcefightResultPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

// ---- grade popup

UIParam ForcefightLeagueResultPopup::makeParam(int prev, int after) {
    auto param = newParam();
    (*param)["prevRank"] = prev;
    (*param)["afterRank"] = after;
    return param;
}

void ForcefightLeagueResultPopup::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    const char* names[2] = {"LeaguePromotion", "LeagueDown"};
    for (int v = 0; v < 2; ++v) {
        View& view = views[v];
        const std::string base = names[v];
        view.obj = requireObject(root, base);
        view.animator = requireElement<platform::Animator>(root, base);
        view.hero = resultFigure(root, base + "/Hero/Sample");
        view.title = requireElement<Text>(root, base + "/title/Text_LeagueUpgrade");
        view.detail = requireElement<Text>(root, base + "/Text");
        view.before = requireElement<Text>(root, base + "/LeagueGrade/Text_before");
        view.after = requireElement<Text>(root, base + "/LeagueGrade/Text_After");
        view.okText = requireElement<Text>(root, base + "/Btn_ok/button/Text");
        ok_[v].bind(root, base + "/Btn_ok/button", [this] { onClickClose(); });
    }
    onInit = true;
    initLocale();
}

void ForcefightLeagueResultPopup::initLocale() {
    resultFixed(views[0].title, Locale::get("FORCEFIGHT_PROMOTION_TITLE"));
    resultFixed(views[1].title, Locale::get("FORCEFIGHT_DEMOTION_TITLE"));
    for (View& view : views) {
        resultFixed(view.okText, Locale::get("DIALOG_OK"));
        for (auto* t : {view.detail, view.before, view.after})
            if (t) Locale::setFontByLocale(t);
    }
}

void ForcefightLeagueResultPopup::reloadLocale() {
    if (onInit) initLocale();
}

void ForcefightLeagueResultPopup::onDestroy() {
    for (auto& b : ok_) b.release();
}

int ForcefightLeagueResultPopup::shownView() const {
    if (prevRank == 0 || afterRank == 0) return 1;
    return isPromotion() ? 0 : 1;
}

void ForcefightLeagueResultPopup::build(const UIParam& param) {
    initUI();
    prevRank = paramOr<int>(param, "prevRank", 0);
    afterRank = paramOr<int>(param, "afterRank", 0);
    for (View& view : views) setShown(view.obj, false);
    View& view = views[shownView()];
    setShown(view.obj, true);
    if (prevRank == 0 || afterRank == 0) {
        // As laid out: no grade names left from an earlier opening.
        for (auto* t : {view.before, view.after, view.detail}) resultSet(t, "");
        return;
    }
    buildForcefightHero(view.hero, playerSkin());
    resultSet(view.before, gradeName(prevRank));
    const std::string after = gradeName(afterRank);
    resultSet(view.after, after);
    resultSet(view.detail, resultValue(isPromotion() ? "FORCEFIGHT_PROMOTION_DESCRIPTION" : "FORCEFIGHT_DEMOTION_DESCRIPTION",
                                       after));
}

void ForcefightLeagueResultPopup::afterActivate() {
    // The animation of the view shown, also when a grade of 0 shows the demotion view.
    const int v = shownView();
    View& view = views[v];
    if (view.obj) {
        view.obj->setActive(false);
        view.obj->setActive(true);
    }
    if (!view.animator) return;
    view.animator->rebind();
    view.animator->play(v == 0 ? kPromotionAni : kDemotionAni);
}

void ForcefightLeagueResultPopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

bool ForcefightLeagueResultPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

}  // namespace game
