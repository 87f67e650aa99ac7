// A guild row of the guild list.
#include "guild/GuildListSlot.h"

#include <string>

#include "core/foundation/Updater.h"
#include "core/util/RichText.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/YesNoPopup.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

// Fills one guild row from a record and turns its join button into either a join after a question
// or a join request. Build binds the elements on first use, keeps the record in guildInfo and
// writes its fields out; a click later reads that same record, so it acts on the guild the row
// holds at that time. The server calls end in static continuations that need no row, while the
// question's yes answer comes back to the row through a weak handle.
void guildListSlotSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// A weak handle on a row: a reply arriving after the row is gone does nothing.
std::weak_ptr<platform::GameObject> guildListSlotHandle(platform::Component* c) {
    return c->gameObject() ? c->gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

}  // namespace

void GuildListSlot::initUI() {
    // Build calls this each time, so the guard keeps a reused row from looking up its elements and
    // binding its click handler again.
    if (onInit) return;
    auto* root = gameObject();
    imgIcon = requireElement<platform::ui::Image>(root, "frame/Embelm/Sample");
    objPart[0] = platform::ui::requireObject(root, "frame/Embelm/icon_magi");
    objPart[1] = platform::ui::requireObject(root, "frame/Embelm/icon_mecha");
    textName = requireElement<Text>(root, "frame/Text_name");
    textLevel = requireElement<Text>(root, "frame/Text_Level");
    textIntro = requireElement<Text>(root, "frame/Text_DeptIntro");
    textMastName = requireElement<Text>(root, "frame/MasterInfo/Text_MasterName");
    textMastLevel = requireElement<Text>(root, "frame/MasterInfo/Text_MasterLevel");
    textMember = requireElement<Text>(root, "frame/MemberAmount/text_member");
    textLocaleJoinBtnName = requireElement<Text>(root, "frame/btn_JoinApplication/Text");
    join_.bind(root, "frame/btn_JoinApplication/button", [this] { onClickJoin(); });
    btnJoin = join_.button;
    // Players' texts show as written.
    for (auto* t : {textName, textIntro, textMastName})
        if (t) t->richText = false;
    onInit = true;
    initLocale();
}

void GuildListSlot::initLocale() {
    for (auto* t :
         {textName, textLevel, textIntro, textMastName, textMastLevel, textMember, textLocaleJoinBtnName})
        if (t) Locale::setFontByLocale(t);
}

void GuildListSlot::Build(std::shared_ptr<Guild> guild) {
    initUI();
    guildInfo = std::move(guild);
    // A null record leaves the elements as they were, but the row now holds no guild and a click
    // on join does nothing beyond its sound.
    if (!guildInfo) return;
    // Just the exact text "Meca" selects the mecha icon; any other legion shows the magi icon, so
    // the two are never set alike.
    const bool meca = guildInfo->legion == "Meca";
    platform::ui::setShown(objPart[0], !meca);
    platform::ui::setShown(objPart[1], meca);
    if (imgIcon) imgIcon->sprite = GuildDataSet::getEmblemSprite(guildInfo->emblem);
    guildListSlotSet(textName, guildInfo->name);
    guildListSlotSet(textLevel, "Lv." + std::to_string(guildInfo->level));
    guildListSlotSet(textIntro, guildInfo->intro);
    guildListSlotSet(textMastName, guildInfo->master_name);
    guildListSlotSet(textMastLevel, "Lv." + std::to_string(guildInfo->master_level));
    // With 12 members of 30 the text reads 12/30.
    guildListSlotSet(textMember,
                     std::to_string(guildInfo->cur_member) + "/" + std::to_string(guildInfo->max_member));
    // The caption tests the same flag as onClickJoin, so the button's words match what a click
    // does.
    guildListSlotSet(textLocaleJoinBtnName,
                     Locale::get(guildInfo->is_public ? "GUILD_REGIST_PUBLIC" : "GUILD_REGIST_REQUEST"));
}

void GuildListSlot::onClickJoin() {
    SoundControl::playEffectBtn(1);
    if (!guildInfo) return;
    if (guildInfo->is_public) {
        const std::string text =
            Locale::getValueDataDefault("DIALOG_REGIST", "", {RichText::escape(guildInfo->name)});
        UIManager::load(UI::Type::yes_no_popup,
                        YesNoPopup::makeParam(
                            text,
                            [self = guildListSlotHandle(this), this](const ObjectArray* args) {
                                // The popup may outlast the row, and this is a raw pointer, so it
                                // is used only when the handle still finds the row's object.
                                if (self.lock()) realJoin(args);
                            },
                            nullptr, nullptr, nullptr));
        return;
    }
    // A guild that is not public gets no question: the request goes out at once, and callReq shows
    // the toast.
    GuildLogic::reqGuildReqSend(guildInfo->id, &GuildListSlot::callReq);
}

void GuildListSlot::realJoin(const ObjectArray*) {
    if (!guildInfo) return;
    GuildLogic::reqGuildJoin(guildInfo->id, &GuildListSlot::callJoin);
}

// Runs at the end of the join request, after the cover is gone, and only signals the key; what
// follows is up to whoever registered for it.
void GuildListSlot::callJoin() {
    Updater::runCallback(Updater::CallbackKey::guild_join_success);
}

void GuildListSlot::callReq() {
    UIManager::playToast(Locale::get("DIALOG_SIMPLE_SEND_REQUEST"));
}

void GuildListSlot::onDestroy() {
    join_.release();
}

}  // namespace game
