// Request assembly: parameter arrays to ordered fields, the request number and the log text.
#include "core/net/RequestBuilder.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/foundation/Log.h"

namespace game {
namespace {

// Values that never reach the log: the progress snapshot, chat texts and every key, token, password or
// secret.
bool isSecretName(std::string_view name) {
    // These two are matched exactly and in this case, as none of the words below occurs in them.
    if (name == "sfggm" || name == "msg") return true;
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Matches anywhere in the name, so "accessToken" is hidden, and so is a harmless name such as
    // "monkey".
    for (std::string_view word : {"key", "token", "password", "secret"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

// Like the other setters, returns the builder itself so that calls can be chained.
RequestBuilder& RequestBuilder::setAction(std::string value) {
    action = std::move(value);
    return *this;
}

RequestBuilder& RequestBuilder::setMethods(std::string value) {
    methods = std::move(value);
    return *this;
}

RequestBuilder& RequestBuilder::setCommonCallback(ResponseCallback callback) {
    commonCallback = std::move(callback);
    return *this;
}

RequestBuilder& RequestBuilder::setSuccessCallback(ResponseCallback callback) {
    successCallback = std::move(callback);
    return *this;
}

RequestBuilder& RequestBuilder::setFailCallback(ResponseCallback callback) {
    failCallback = std::move(callback);
    return *this;
}

RequestBuilder& RequestBuilder::setOnlyCallbackOnFail(bool value) {
    onlyCallbackOnFail = value;
    return *this;
}

RequestBuilder& RequestBuilder::setResponseType(Response::Type value) {
    responseType = value;
    return *this;
}

RequestBuilder& RequestBuilder::setKeepsBody(bool value) {
    keepsBody = value;
    return *this;
}

RequestBuilder& RequestBuilder::addParam(const std::string& key, const std::string& value) {
    // A linear search over a vector rather than a map, because the order in which names were first
    // added must survive into the request.
    auto it = std::find_if(param.begin(), param.end(), [&](const auto& p) { return p.first == key; });
    if (it != param.end())
        it->second = value;
    else
        param.emplace_back(key, value);
    return *this;
}

RequestBuilder& RequestBuilder::addParams(const Params& data) {
    addParamArray(data);
    return *this;
}

void RequestBuilder::addParamArray(const Params& data) {
    // An odd length means names and values cannot be paired reliably, so nothing of the array is
    // added. The flag is not cleared by later calls, and build copies it into the request, which
    // is then not sent.
    if (data.size() % 2 != 0) {
        Log::e("RequestBuilder", "addParamArray", "odds_number_param");
        badParams = true;
        return;
    }
    for (size_t i = 0; i < data.size(); i += 2) {
        const Param& name = data[i];
        const Param& value = data[i + 1];
        // Only the incomplete pair is dropped; the pairs after it are still added and badParams
        // stays as it was.
        if (!name.present() || !value.present()) {
            Log::e("RequestBuilder", "addParamArray", "have_null_param");
            continue;
        }
        addParam(*name.text(), *value.text());
    }
}

std::shared_ptr<Request> RequestBuilder::build() {
    auto req = std::make_shared<Request>();
    // The number is taken here and not in the constructor, so building twice from one builder
    // gives two requests with different ids.
    req->id = Counter::next("comm");
    // Joined as they are: any slash between them must already be part of site or action.
    req->uri = site + action;
    req->methods = methods;
    if (!param.empty()) {
        // A copy, so parameters added to the builder later do not reach a request already built.
        // It carries the real values; only the log text below hides them.
        req->paramList = param;
        std::string text;
        for (const auto& [name, value] : param) {
            if (!text.empty()) text.push_back('&');
            text += name;
            text.push_back('=');
            // The parameters id=7 and msg=hello become "id=7&msg=<redacted>". Nothing is
            // URL-encoded, as this text is only for the log.
            text += isSecretName(name) ? std::string("<redacted>") : value;
        }
        req->paramString = std::move(text);
    }
    req->commonCallback = commonCallback;
    req->successCallback = successCallback;
    req->failCallback = failCallback;
    req->onlyCallbackOnFail = onlyCallbackOnFail;
    req->responsetype = responseType;
    req->keepsBody = keepsBody;
    req->badParams = badParams;
    return req;
}

}  // namespace game
