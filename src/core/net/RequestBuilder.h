// Assembles one request: site, action, form parameters in order and the handlers.
#pragma once

#include <memory>
#include <string>

#include "core/foundation/Param.h"
#include "core/net/Request.h"

namespace game {

class RequestBuilder {
public:
    explicit RequestBuilder(std::string site) : site(std::move(site)) {}

    RequestBuilder& setAction(std::string value);
    RequestBuilder& setMethods(std::string value);
    RequestBuilder& setCommonCallback(ResponseCallback callback);
    RequestBuilder& setSuccessCallback(ResponseCallback callback);
    RequestBuilder& setFailCallback(ResponseCallback callback);
    RequestBuilder& setOnlyCallbackOnFail(bool value);
    RequestBuilder& setResponseType(Response::Type value);
    // Whether a view reply's document keeps the body as received (it does unless told otherwise).
    RequestBuilder& setKeepsBody(bool value);
    // Sets a parameter; a name added before keeps its place and takes the new value.
    RequestBuilder& addParam(const std::string& key, const std::string& value);
    // Adds an array of alternating names and values.
    RequestBuilder& addParams(const Params& data);

    // Takes the next request number and copies everything into a new request.
    std::shared_ptr<Request> build();

private:
    void addParamArray(const Params& data);

    std::string site;
    std::string action;
    ParamPairs param;
    std::string methods = "POST";
    ResponseCallback commonCallback;
    ResponseCallback successCallback;
    ResponseCallback failCallback;
    bool onlyCallbackOnFail = false;
    Response::Type responseType = Response::Type::json;
    bool keepsBody = true;
    bool badParams = false;
};

}  // namespace game
