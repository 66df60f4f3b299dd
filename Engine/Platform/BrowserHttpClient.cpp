// The browser build speaks through the page's own fetch. A page reads another site's headers only
// where that site allows it (CORS, and Date must be exposed); where it does not, the request fails
// and the network clock stays on the device's time, as it does offline.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>

#include "Engine/Platform/HttpClient.h"

namespace eng {

namespace {

// What a fetch in flight writes to. It outlives a request dropped before the answer: the answer's
// callback then frees it.
struct FetchState {
    bool done = false;
    bool abandoned = false;
    HttpResponse response;
};

void ReadHeaders(emscripten_fetch_t* fetch, HttpResponse& response) {
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return;
    std::string raw(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size());
    char** pairs = emscripten_fetch_unpack_response_headers(raw.c_str());
    if (!pairs) return;
    for (char** p = pairs; p[0] && p[1]; p += 2) response.headers.emplace_back(p[0], p[1]);
    emscripten_fetch_free_unpacked_response_headers(pairs);
}

void Finish(emscripten_fetch_t* fetch, bool succeeded) {
    auto* state = static_cast<FetchState*>(fetch->userData);
    if (state->abandoned) {
        delete state;
    } else {
        state->response.status = fetch->status;
        state->response.succeeded = succeeded && fetch->status >= 200 && fetch->status < 400;
        ReadHeaders(fetch, state->response);
        if (!state->response.succeeded) {
            state->response.error = fetch->status == 0 ? std::string("the page could not reach the server")
                                                       : "HTTP status " + std::to_string(fetch->status);
        }
        state->done = true;
    }
    emscripten_fetch_close(fetch);
}

class BrowserRequest : public HttpRequest {
public:
    explicit BrowserRequest(const std::string& url) : state_(new FetchState) {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = 5000;
        attr.userData = state_;
        attr.onsuccess = [](emscripten_fetch_t* f) { Finish(f, true); };
        attr.onerror = [](emscripten_fetch_t* f) { Finish(f, false); };
        emscripten_fetch(&attr, url.c_str());
    }
    ~BrowserRequest() override {
        if (state_->done)
            delete state_;
        else
            state_->abandoned = true;  // the answer's callback frees it
    }
    bool IsDone() override { return state_->done; }
    const HttpResponse& Response() const override { return state_->response; }

private:
    FetchState* state_;
};

class BrowserHttpClient : public HttpClient {
public:
    std::shared_ptr<HttpRequest> Get(const std::string& url) override {
        if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
            struct Refused : HttpRequest {
                HttpResponse response;
                bool IsDone() override { return true; }
                const HttpResponse& Response() const override { return response; }
            };
            auto refused = std::make_shared<Refused>();
            refused->response.error = "only http and https addresses are fetched";
            return refused;
        }
        return std::make_shared<BrowserRequest>(url);
    }
};

}  // namespace

std::shared_ptr<HttpClient> HttpClient::CreateDefault() { return std::make_shared<BrowserHttpClient>(); }

}  // namespace eng
#endif  // __EMSCRIPTEN__
