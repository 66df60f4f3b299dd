// The browser build has no libcurl, and a page may not read another site's Date header: the
// network clock there stays on the device's time, as it does offline.
#ifdef __EMSCRIPTEN__
#include "Engine/Platform/HttpClient.h"

namespace eng {

namespace {
class RefusedRequest : public HttpRequest {
public:
    RefusedRequest() { response_.error = "no web requests in the browser build"; }
    bool IsDone() override { return true; }
    const HttpResponse& Response() const override { return response_; }

private:
    HttpResponse response_;
};

class BrowserHttpClient : public HttpClient {
public:
    std::shared_ptr<HttpRequest> Get(const std::string&) override { return std::make_shared<RefusedRequest>(); }
};
}  // namespace

std::shared_ptr<HttpClient> HttpClient::CreateDefault() { return std::make_shared<BrowserHttpClient>(); }

}  // namespace eng
#endif  // __EMSCRIPTEN__
