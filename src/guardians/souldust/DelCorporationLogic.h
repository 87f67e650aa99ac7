// The soul-stone recycling requests ("del_corp/*").
#pragma once

#include <functional>

#include "platform/Json.h"

namespace game {

class DelCorporationLogic {
public:
    using PageCallback = std::function<void()>;
    // Gets whether the reply carried the player's ad stamp record.
    using ProcCallback = std::function<void(bool stamped)>;

    // "del_corp/DelCorpPage" under the network-wait overlay; the reply fills DelCorporationDataSet,
    // then cb runs. Each request keeps its own cb; nothing runs on a failure or an unreadable reply.
    static void page(PageCallback cb);
    // "del_corp/DelCorpProc" with the soul stones put in from each of the five offers and whether an
    // ad pays the run; the reply fills DelCorporationDataSet, replaces the stamp record when it
    // carries one, then cb runs with that. Each request keeps its own cb.
    static void proc(ProcCallback cb, int count1, int count2, int count3, int count4, int count5, bool isAd);

    // The reply handlers, given the response object of each reply.
    static void afterPage(const PageCallback& cb, const platform::json::Value& body);
    static void afterProc(const ProcCallback& cb, const platform::json::Value& body);
};

}  // namespace game
