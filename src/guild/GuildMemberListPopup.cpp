// The member list popup.
#include "guild/GuildMemberListPopup.h"

#include <algorithm>
#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildGearText.h"
#include "guild/GuildLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceTexts.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

// Shows the guild's header, the resource amounts and the member rows, and carries out the
// take-over of the master role. build binds the elements once through init, then BuildMain writes
// everything from GuildDataSet, and may run again at any time after that. Rows are kept in
// memberSlotDict by position and reused, hidden first and shown again as they are filled. The
// take-over goes from a question to a request to a full rebuild, with a weak reference to the game
// object checked at both waits.
constexpr const char* kGuildMemberListPopupTag = "GuildMemberListPopup";
// The initializer does the work: it registers the class under this name during static
// initialization.
const bool kGuildMemberListPopupRegistered = UIRegistry::add<GuildMemberListPopup>("GuildMemberListPopup");

void memberListSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void GuildMemberListPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    textDiamond = requireElement<Text>(root, "PopUP/frame/ResourceBar/Diamond/Text");
    textGear = requireElement<Text>(root, "PopUP/frame/ResourceBar/Gear/Text");
    textPlask = requireElement<Text>(root, "PopUP/frame/ResourceBar/Plask/Text");
    textGold = requireElement<Text>(root, "PopUP/frame/ResourceBar/Gold/Text");
    // The three plain resources and the gear are registered here once; BuildMain then writes them
    // all with a single write, and linkCallback links them together.
    resourceTexts.addCash(textDiamond);
    resourceTexts.addFlask(textPlask);
    resourceTexts.addGold(textGold);
    addGuildGearText(resourceTexts, textGear);
    imgEmblem = requireElement<platform::ui::Image>(root, "PopUP/frame/Embelm/Sample");
    objLegion[0] = requireObject(root, "PopUP/frame/Embelm/icon_magi");
    objLegion[1] = requireObject(root, "PopUP/frame/Embelm/icon_mecha");
    textName = requireElement<Text>(root, "PopUP/frame/text_name");
    textLevel = requireElement<Text>(root, "PopUP/frame/text_level");
    textMember = requireElement<Text>(root, "PopUP/frame/MemberAmount/text_member");
    textLocaleDismiss = requireElement<Text>(root, "PopUP/frame/btn_MasterFire/Text");
    btnDismiss_.bind(root, "PopUP/frame/btn_MasterFire", [this] { onClickDismiss(); });
    textLocaleSubTitle1 = requireElement<Text>(root, "PopUP/frame/Text_deptmember");
    textLocaleSubTitle2 = requireElement<Text>(root, "PopUP/frame/Text_contribution");
    textLocaleSubTitle3 = requireElement<Text>(root, "PopUP/frame/Text_Deck");
    textLocaleSubTitle4 = requireElement<Text>(root, "PopUP/frame/Text_deptmoney");
    btnClose_.bind(root, "PopUP/close_icon", [this] { onClickClose(); });
    // A tap on the dimmed background closes the popup just as the close icon does.
    dimBtn_.bind(root, "dim", [this] { onClickClose(); });
    screctList = requireElement<platform::ui::ScrollRect>(root, "PopUP/frame/frame_memberlist/ScrollView");
    trContent = requireObject(root, "PopUP/frame/frame_memberlist/ScrollView/Viewport/Content");
    // Set before initLocale, which relies on the pointers fetched above and skips those that are
    // null.
    onInit = true;
    initLocale();
}

void GuildMemberListPopup::initLocale() {
    for (auto* t : {textDiamond, textGear, textPlask, textGold, textName, textLevel, textMember})
        if (t) Locale::setFontByLocale(t);
    // Only these texts get a fixed string. The ones in the loop above get just the font, because
    // their content is data written elsewhere.
    const std::pair<Text*, const char*> fixed[] = {{textLocaleDismiss, "GUILD_MASTER_SUCCEEDING"},
                                                   {textLocaleSubTitle1, "GUILD_MEMBER_TITLE"},
                                                   {textLocaleSubTitle2, "GUILD_MEMBER_ACTIVITY"},
                                                   {textLocaleSubTitle3, "GUILD_MEMBER_DECK"},
                                                   {textLocaleSubTitle4, "GUILD_MEMBER_WELFARE_TOTAL_POINT"}};
    for (const auto& [text, key] : fixed) {
        if (!text) continue;
        Locale::setFontByLocale(text);
        text->text = Locale::get(key);
    }
    // Rows that already exist must follow a language change too. No null check is needed, as
    // slotAt stores a row only when it was created.
    for (auto& [k, row] : memberSlotDict) row->initLocale();
}

void GuildMemberListPopup::build(const UIParam&) {
    init();
    BuildMain();
}

void GuildMemberListPopup::BuildMain() {
    resourceTexts.write();
    // Without a guild the header keeps what it had and a warning is logged; the member list is
    // still built afterwards.
    if (const auto guild = GuildDataSet::getCurGuild()) {
        if (imgEmblem) imgEmblem->sprite = GuildDataSet::getEmblemSprite(guild->emblem);
        // The name is a player's own text, so its markup is escaped to appear as typed.
        memberListSet(textName, RichText::escape(guild->name));
        memberListSet(textLevel, "Lv." + std::to_string(guild->level));
        // Exactly one legion icon shows: "Meca" gives the second, and any other value gives the
        // first.
        const bool meca = guild->legion == "Meca";
        setShown(objLegion[0], !meca);
        setShown(objLegion[1], meca);
        memberListSet(textMember, std::to_string(guild->cur_member) + "/" + std::to_string(guild->max_member));
    } else {
        Log::w(kGuildMemberListPopupTag, "no guild held");
    }
    BuildMemberList();
}

// Returns the row at position k, creating it on first use. A failed creation gives null and is not
// stored, so the next build tries again.
GuildMemberSlot* GuildMemberListPopup::slotAt(int k) {
    if (auto it = memberSlotDict.find(k); it != memberSlotDict.end()) return it->second;
    auto* row = PrefabManager::newRow<GuildMemberSlot>("guild_member_slot2", trContent, kGuildMemberListPopupTag);
    if (row) memberSlotDict[k] = row;
    return row;
}

// Rows are hidden, not destroyed, so that the next build can take them over.
void GuildMemberListPopup::clearSlot() {
    for (auto& [k, row] : memberSlotDict)
        if (row->gameObject()->activeSelf()) setShown(row->gameObject(), false);
}

void GuildMemberListPopup::BuildMemberList() {
    // Hiding everything first removes leftovers: after a build with 12 members, one with 10 fills
    // rows 1 to 10 and leaves 11 and 12 hidden.
    clearSlot();
    const auto& members = GuildDataSet::getMemberList();
    const size_t cap = GuildDataSet::shownMemberCount(kGuildMemberListPopupTag);
    int k = 0;
    for (const auto& member : members) {
        // k is the number of rows filled so far. With a cap of 2 and 3 members, the first two pass
        // with k at 0 and 1, and the third stops the loop.
        if (static_cast<size_t>(k) >= cap) break;
        // Positions start at 1, hence the increment before the lookup.
        auto* row = slotAt(++k);
        if (!row) break;
        // Filled before it is shown, so a reused row does not appear with its former member.
        row->Build(member);
        setShown(row->gameObject(), true);
    }
}

void GuildMemberListPopup::linkCallback() {
    resourceTexts.link();
    // Key, object and method must match the removal in unlinkCallback, or the callback would stay
    // registered for a popup that is gone.
    Updater::addCallbackNoParam(Key::guild_break, this, &GuildMemberListPopup::onCallBreak);
}

void GuildMemberListPopup::unlinkCallback() {
    resourceTexts.unlink();
    Updater::removeCallback(Key::guild_break, this, &GuildMemberListPopup::onCallBreak);
}

bool GuildMemberListPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

void GuildMemberListPopup::reloadLocale() {
    // Before init there is nothing to update, and init ends with initLocale itself.
    if (onInit) initLocale();
}

void GuildMemberListPopup::onClickDismiss() {
    SoundControl::playEffectBtn(1);
    // The question stays open for as long as the player likes. The weak reference tells whether
    // the popup's object still exists when the answer comes, before this is used.
    auto self = gameObject()->weak_from_this();
    UIManager::loadYesNoPopup(Locale::get("DIALOG_GUILD_SUCCEED"), [self, this](const ObjectArray*) {
        if (self.lock()) onRealSucceed();
    });
}

void GuildMemberListPopup::onRealSucceed() {
    // Taken anew for the second wait, that of the server's reply.
    auto self = gameObject()->weak_from_this();
    GuildLogic::reqGuildSucceed([self, this] {
        if (self.lock()) onRetSucced();
    });
}

void GuildMemberListPopup::onRetSucced() {
    // The whole popup is rebuilt, since the take-over can change the members' grades. The
    // guild_info_update callbacks then let other linked views follow, and the toast comes last.
    BuildMain();
    Updater::runCallback(Key::guild_info_update);
    UIManager::playToast(Locale::get("DIALOG_SIMPLE_GUILD_SUCCEED"));
}

void GuildMemberListPopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

void GuildMemberListPopup::onCallBreak() {
    UIManager::unload(this, false);
}

void GuildMemberListPopup::onDestroy() {
    // The handlers of these three buttons capture this, so they are released with the popup.
    btnDismiss_.release();
    btnClose_.release();
    dimBtn_.release();
}

}  // namespace game
