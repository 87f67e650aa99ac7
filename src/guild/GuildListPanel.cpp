// The guild list panel of the guild tab.
#include "guild/GuildListPanel.h"

#include <string_view>

#include "core/foundation/Bean.h"
#include "core/foundation/Log.h"
#include "guild/GuildInfoPopup.h"
#include "guild/GuildLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/Engine.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/InputTextPopup.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

// Requests guild lists and shows them as reusable rows. Recommendations, a refresh and a search
// all go through readList, which parses the reply into guildList and ends the loading display, and
// then through BuildMain, which fills the rows. Reply callbacks hold a weak handle to the panel's
// object and touch the panel only while that handle locks. The refresh button has a waiting time
// of its own, which update counts down frame by frame.
constexpr const char* kGuildListPanelTag = "GuildListPanel";

// UTF-16 units of a UTF-8 text: one per character, two for a character beyond the basic plane.
size_t guildListPanelUtf16Length(std::string_view text) {
    size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// A component without an object yields an empty handle, which never locks, so callbacks treat it
// like a destroyed panel.
std::weak_ptr<platform::GameObject> guildListPanelHandle(platform::Component* c) {
    return c->gameObject() ? c->gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

}  // namespace

void GuildListPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    search_.bind(root, "btn_DeptSearch/button", [this] { onClickSearch(); });
    create_.bind(root, "btn_DeptCreation/button", [this] { onClickCreate(); });
    ranking_.bind(root, "btn_DeptRanking/button", [this] { onClickRanking(); });
    refresh_.bind(root, "btn_Refresh", [this] { onClickRefresh(); });
    // The plain pointers are copies of what bind found, so they can be taken only after the four
    // bind calls.
    btnSearch = search_.button;
    btnCreate = create_.button;
    btnRanking = ranking_.button;
    btnRefresh = refresh_.button;
    imgRefresh = requireElement<platform::ui::Image>(root, "btn_Refresh");
    textLocaleSearch = requireElement<Text>(root, "btn_DeptSearch/Text");
    textLocaleCreate = requireElement<Text>(root, "btn_DeptCreation/Text");
    screctMain = requireElement<platform::ui::ScrollRect>(root, "DeptListScrollView");
    trContent = platform::ui::requireObject(root, "DeptListScrollView/Viewport/Content");
    onInit = true;
    initLocale();
}

void GuildListPanel::initLocale() {
    const std::pair<Text*, const char*> captions[] = {{textLocaleSearch, "GUILD_TITLE_SEARCH"},
                                                      {textLocaleCreate, "GUILD_TITLE_CREATE"}};
    for (const auto& [text, key] : captions) {
        if (!text) continue;
        text->text = Locale::get(key);
        Locale::setFontByLocale(text);
    }
    // Rows already made follow a language change too; during initUI there are usually none yet.
    for (auto& [i, row] : slotDict) row->initLocale();
}

void GuildListPanel::Build() {
    // Ends a running refresh wait, so the button can be used at once after the panel is built.
    isRefreshAble = false;
    // Hides the old rows until the reply arrives; BuildMain shows them again as it fills them.
    ClearList();
    GuildLogic::reqGuildRecommendList(
        [self = guildListPanelHandle(this), this](const platform::json::Value& body) {
            // The raw this may be used only after the handle locks. When the panel is gone,
            // readList will not run, so the loading display has to be ended here.
            if (self.lock())
                afterGuildRecommendList(body);
            else
                UIManager::endCommLoading();
        });
}

void GuildListPanel::ClearList() {
    for (auto& [i, row] : slotDict) platform::ui::setShown(row->gameObject(), false);
}

// Every way out ends the loading display once, so callers must not do it again. False means there
// was no usable list and guildList keeps its former content; an empty array counts as a list and
// returns true.
bool GuildListPanel::readList(const platform::json::Value& body, const char* listKey) {
    // A body that is no object is treated like one without the key.
    const platform::json::Value list = body.isObject() ? body.find(listKey) : platform::json::Value{};
    if (!list.present() || list.isNull()) {
        UIManager::endCommLoading();
        return false;
    }
    if (!list.isArray()) {
        Log::w(kGuildListPanelTag, listKey, "is no list", platform::json::excerpt(list));
        UIManager::endCommLoading();
        return false;
    }
    // An element that is no guild object is left out.
    std::vector<std::shared_ptr<Guild>> guilds;
    guilds.reserve(list.size());
    // Elements are checked one by one, so a single bad one does not cost the whole list: five
    // elements with one number among them give four guilds.
    list.forEach([&guilds, listKey](const platform::json::Value& element) {
        if (element.isObject())
            guilds.push_back(Bean::makeBean<Guild>(element));
        else
            Log::w(kGuildListPanelTag, listKey, "element is no guild, left out",
                   platform::json::excerpt(element));
    });
    // Replaced in one step after parsing, so guildList never holds a half-read reply.
    guildList = std::move(guilds);
    UIManager::endCommLoading();
    return true;
}

void GuildListPanel::afterGuildRecommendList(const platform::json::Value& body) {
    if (readList(body, "guild_recommend_list")) BuildMain();
}

void GuildListPanel::afterRefresh(const platform::json::Value& body) {
    if (!readList(body, "guild_recommend_list")) return;
    // The rows are filled before the toast, and a reply without a usable list shows no toast at
    // all.
    BuildMain();
    UIManager::playToast(Locale::get("DIALOG_SIMPLE_GUILD_REFRESH"));
}

void GuildListPanel::afterSearch(const platform::json::Value& body) {
    if (readList(body, "search_guild_list")) BuildMain();
}

// Returns the row kept for this index or makes one. Failure is not stored, so a later build tries
// again.
GuildListSlot* GuildListPanel::slotAt(int i) {
    if (auto it = slotDict.find(i); it != slotDict.end()) return it->second;
    auto* row = PrefabManager::newRow<GuildListSlot>("guild_slot", trContent, kGuildListPanelTag);
    if (row) slotDict[i] = row;
    return row;
}

void GuildListPanel::BuildMain() {
    // With no guilds the rows are left alone: hidden after Build, which cleared them, but still
    // showing the former result after a search or refresh.
    if (guildList.empty()) {
        UIManager::playToast(Locale::get("DIALOG_GUILD_NOT_FOUND"));
        return;
    }
    const int count = static_cast<int>(guildList.size());
    for (int i = 0; i < count; ++i) {
        auto* row = slotAt(i);
        if (!row) break;
        row->Build(guildList[static_cast<size_t>(i)]);
        platform::ui::setShown(row->gameObject(), true);
    }
    // Hides rows left from a longer list: after 10 guilds and then 4, rows 4 to 9 disappear but
    // stay cached.
    for (auto& [i, row] : slotDict)
        if (i >= count) platform::ui::setShown(row->gameObject(), false);
}

void GuildListPanel::onClickSearch() {
    SoundControl::playEffectBtn(1);
    UIManager::load(
        UI::Type::input_text,
        InputTextPopup::makeParam(1, Locale::get("TEXT_DEFAULT_GUILD_SEARCH"), 20,
                                  [self = guildListPanelHandle(this), this](const std::string& text) {
                                      // The input popup may hand back its text after this panel is
                                      // gone; the text is then dropped.
                                      if (self.lock()) onRetBack(text);
                                  }));
}

void GuildListPanel::onRetBack(const std::string& text) {
    if (text.empty()) {
        UIManager::playToast(Locale::get("NO_SEARCH_STR"));
        return;
    }
    // The length is counted in UTF-16 units, not bytes: a single three-byte character is 1 and is
    // refused, while a single four-byte character is 2 and passes.
    if (guildListPanelUtf16Length(text) == 1) {
        UIManager::playToast(Locale::get("INVALID_SEARCH_LENGTH"));
        return;
    }
    GuildLogic::reqGuildSearch(text,
                               [self = guildListPanelHandle(this), this](const platform::json::Value& body) {
                                   if (self.lock())
                                       afterSearch(body);
                                   else
                                       UIManager::endCommLoading();
                               });
}

void GuildListPanel::onClickCreate() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::guild_create);
}

void GuildListPanel::onClickRanking() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::guild_info_popup, GuildInfoPopup::makeParam(3));
}

void GuildListPanel::onClickRefresh() {
    // By its use here, the flag is true while the wait is running, so further clicks are ignored
    // until update or Build resets it.
    if (isRefreshAble) return;
    isRefreshAble = true;
    // Starts the wait from zero; Build can end an earlier wait without resetting the timer.
    curTimer = 0;
    SoundControl::playEffectBtn(1);
    GuildLogic::reqGuildRecommendList(
        [self = guildListPanelHandle(this), this](const platform::json::Value& body) {
            if (self.lock())
                afterRefresh(body);
            else
                UIManager::endCommLoading();
        });
}

// Runs the wait independently of the reply: the button is freed when curRefreshCount is reached,
// whether or not the list has arrived. The image shows the progress, so at half the time its fill
// is 0.5, and outside a wait it is kept full.
void GuildListPanel::update(double dt) {
    if (!isRefreshAble) {
        if (imgRefresh) imgRefresh->setFillAmount(1);
        return;
    }
    curTimer = platform::addFrameTime(curTimer, dt);
    if (imgRefresh) imgRefresh->setFillAmount(static_cast<float>(curTimer / curRefreshCount));
    if (curTimer >= curRefreshCount) {
        isRefreshAble = false;
        curTimer = 0;
        if (imgRefresh) imgRefresh->setFillAmount(1);
    }
}

// The four click handlers capture this, so they have to be released before the panel goes.
void GuildListPanel::onDestroy() {
    search_.release();
    create_.release();
    ranking_.release();
    refresh_.release();
}

}  // namespace game
