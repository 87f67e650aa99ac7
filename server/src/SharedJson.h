// Data files' JSON read through the process's file cache, shared and read-only.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FileCache.h"

namespace server {

// A data file's JSON object as dataFiles() keeps it: parsed once while the file's bytes stay the same and
// shared, read-only, by every reader of that content.
class SharedJson {
public:
    SharedJson() = default;
    explicit SharedJson(std::shared_ptr<const FileContent> content) : content_(std::move(content)) {}

    explicit operator bool() const { return content_ != nullptr; }
    bool has_value() const { return content_ != nullptr; }
    const nlohmann::json& operator*() const { return content_->json(); }
    const nlohmann::json* operator->() const { return &content_->json(); }
    const nlohmann::json& value() const { return content_->json(); }
    // The object, or fallback when there is none (fallback must outlive the reference).
    const nlohmann::json& value_or(const nlohmann::json& fallback) const {
        return content_ ? content_->json() : fallback;
    }

private:
    std::shared_ptr<const FileContent> content_;
};

// The file's JSON object; none when it cannot be read or is no object.
inline SharedJson readObject(const std::string& path) {
    auto content = dataFiles().read(path);
    if (!content || !content->json().is_object()) return {};
    return SharedJson(std::move(content));
}

// obj.value(key, empty) without the copy: the member, or empty when obj has none. Like value(), throws
// when obj is no object.
inline const nlohmann::json& memberOr(const nlohmann::json& obj, const char* key, const nlohmann::json& empty) {
    if (!obj.is_object()) (void)obj.value(key, empty);  // throws, as value() does
    const auto it = obj.find(key);
    return it != obj.end() ? *it : empty;
}

inline const nlohmann::json& emptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

inline const nlohmann::json& emptyArray() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

}  // namespace server
