// The HTTP service on libcurl's multi interface: every transfer moves on inside IsDone(),
// which never waits, so the frame loop keeps its pace however slow the server is. Name
// lookups run on libcurl's own resolver thread.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <mutex>

#include "Engine/Platform/HttpClient.h"
#include "Engine/Time.h"

namespace eng {

namespace {

constexpr long kConnectTimeoutMs = 3000;
constexpr long kTotalTimeoutMs = 5000;
constexpr size_t kMaxHeaderBytes = 64 * 1024;

// The multi handle all of one client's transfers share, moved on at most once a frame
// however many requests ask.
struct Multi {
    CURLM* handle = curl_multi_init();
    long pumpedFrame = -1;
    ~Multi() { curl_multi_cleanup(handle); }
};

class CurlRequest : public HttpRequest {
public:
    CurlRequest(std::shared_ptr<Multi> multi, const std::string& url) : multi_(std::move(multi)) {
        easy_ = curl_easy_init();
        if (!easy_ || !multi_->handle) {
            Finish("cannot start a transfer");
            return;
        }
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
        // The address comes from a setting: only the web, never file:// or other schemes.
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlRequest::OnHeader);
        curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::OnBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
        if (curl_multi_add_handle(multi_->handle, easy_) != CURLM_OK) {
            Finish("cannot start a transfer");
            return;
        }
        added_ = true;
    }

    ~CurlRequest() override {
        if (added_) curl_multi_remove_handle(multi_->handle, easy_);
        if (easy_) curl_easy_cleanup(easy_);
    }

    bool IsDone() override {
        if (done_) return true;
        if (multi_->pumpedFrame == Time::frameCount()) return false;
        multi_->pumpedFrame = Time::frameCount();
        int running = 0;
        curl_multi_perform(multi_->handle, &running);
        // A completion message may belong to any live request of this client: it goes to its owner.
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi_->handle, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            CurlRequest* owner = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &owner);
            if (owner) owner->Complete(m->data.result);
        }
        return done_;
    }

    const HttpResponse& Response() const override { return response_; }

private:
    void Complete(CURLcode result) {
        if (done_) return;
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        response_.status = status;
        // Stopping at the first byte of the body is our own doing, not a failure.
        const bool stoppedAtBody = result == CURLE_WRITE_ERROR && headersComplete_;
        if (result != CURLE_OK && !stoppedAtBody) {
            Finish(curl_easy_strerror(result));
        } else if (status >= 400 || status == 0) {
            Finish("the server answered " + std::to_string(status));
        } else {
            response_.succeeded = true;
            done_ = true;
        }
        if (added_) {
            curl_multi_remove_handle(multi_->handle, easy_);
            added_ = false;
        }
    }
    void Finish(std::string error) {
        response_.succeeded = false;
        response_.error = std::move(error);
        done_ = true;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* r = static_cast<CurlRequest*>(self);
        const size_t n = size * count;
        r->headerBytes_ += n;
        if (r->headerBytes_ > kMaxHeaderBytes) return 0;  // not a web server we want to hear
        std::string line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.rfind("HTTP/", 0) == 0) {  // a new answer (after a redirect): its headers only
            r->response_.headers.clear();
            r->headersComplete_ = false;
        } else if (line.empty()) {
            r->headersComplete_ = true;
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            r->response_.headers.emplace_back(line.substr(0, colon), value);
        }
        return n;
    }
    // Only the headers are used: the body is not read at all.
    static size_t OnBody(char*, size_t, size_t, void*) { return 0; }

    std::shared_ptr<Multi> multi_;
    CURL* easy_ = nullptr;
    bool added_ = false;
    bool done_ = false;
    bool headersComplete_ = false;
    size_t headerBytes_ = 0;
    HttpResponse response_;
};

class CurlHttpClient : public HttpClient {
public:
    std::shared_ptr<HttpRequest> Get(const std::string& url) override {
        return std::make_shared<CurlRequest>(multi_, url);
    }

private:
    std::shared_ptr<Multi> multi_ = std::make_shared<Multi>();
};

}  // namespace

std::shared_ptr<HttpClient> HttpClient::CreateDefault() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return std::make_shared<CurlHttpClient>();
}

}  // namespace eng

#endif  // !__EMSCRIPTEN__
