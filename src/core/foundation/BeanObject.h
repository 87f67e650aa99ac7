// The record of one object of a reply, read on its own: none for anything but an object, and none (one
// error line) for an object the record cannot read.
#pragma once

#include <memory>

#include "core/foundation/Bean.h"
#include "core/foundation/Log.h"

namespace game {

// what names the object in the error line, logged under tag.
template <class T>
std::shared_ptr<T> beanOfObject(const platform::json::Value& v, const char* tag, const char* what) {
    if (!v.isObject()) return nullptr;
    try {
        return Bean::makeBean<T>(v);
    } catch (const platform::JsonError& e) {
        Log::e(tag, what, "not read", e.what());
        return nullptr;
    }
}

}  // namespace game
