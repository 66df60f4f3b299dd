// Test stand-ins for the HTTP service: a client whose requests never answer (the default of
// the game fixture, so no test reaches the network) and one that answers as told.
#pragma once
#include <memory>
#include <string>

#include "Engine/Platform/HttpClient.h"

class CannedHttpRequest : public eng::HttpRequest {
public:
    explicit CannedHttpRequest(eng::HttpResponse r, bool answers) : response_(std::move(r)), answers_(answers) {}
    bool IsDone() override { return answers_; }
    const eng::HttpResponse& Response() const override { return response_; }

private:
    eng::HttpResponse response_;
    bool answers_;
};

// Every GET gets `response`, the frame after it is asked; with `answers` false it never ends.
class CannedHttpClient : public eng::HttpClient {
public:
    eng::HttpResponse response;
    bool answers = true;
    int requests = 0;
    std::string lastUrl;
    std::shared_ptr<eng::HttpRequest> Get(const std::string& url) override {
        ++requests;
        lastUrl = url;
        return std::make_shared<CannedHttpRequest>(response, answers);
    }
};

inline std::shared_ptr<CannedHttpClient> SilentHttp() {
    auto c = std::make_shared<CannedHttpClient>();
    c->answers = false;
    return c;
}
