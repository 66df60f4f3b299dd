// Plain HTTP GETs that never block the frame loop: a request is started, then asked once per
// frame whether it is done. The default speaks through libcurl; tests serve their own.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Platform/Services.h"

namespace eng {

struct HttpResponse {
    bool succeeded = false;  // an answer came, with no connection error and no error status
    long status = 0;         // 0 when no answer came
    std::string error;       // why it did not succeed
    std::vector<std::pair<std::string, std::string>> headers;  // of the last answer, in order

    // The first header of that name (any case), or "" when there is none.
    std::string Header(std::string_view name) const;
};

class HttpRequest {
public:
    virtual ~HttpRequest() = default;  // dropping an unfinished request cancels it
    // Moves the exchange on without waiting; true once the response is final.
    virtual bool IsDone() = 0;
    virtual const HttpResponse& Response() const = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts a GET of `url` (http or https only) with no body and no extra headers.
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url) = 0;
    // libcurl: connects within 3 s, gives up after 5 s, follows up to 3 redirects, reads
    // only the headers.
    static std::shared_ptr<HttpClient> CreateDefault();
};

}  // namespace eng
