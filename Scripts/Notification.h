// A change notification: an ordered list of argument-less handlers.
// A handler bound to a subscriber never runs once that subscriber is gone; any handler can
// be removed through the token its AddListener gave.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Object.h"

class Notification {
public:
    using Token = std::uint64_t;  // names one added handler; 0 names none

    // Runs while `subscriber` lives; dropped after it is destroyed.
    Token AddListener(eng::Component* subscriber, std::function<void()> handler) {
        handlers_.push_back({++lastToken_, subscriber ? subscriber->weakSelf() : std::weak_ptr<eng::Component>{},
                             subscriber != nullptr, std::move(handler)});
        return lastToken_;
    }
    // A handler that belongs to no object: it stays until removed with its token.
    Token AddListener(std::function<void()> handler) {
        handlers_.push_back({++lastToken_, {}, false, std::move(handler)});
        return lastToken_;
    }
    // Removes one handler (also from inside a handler: it then does not run again, not even
    // later in the same firing). An unknown or used token does nothing.
    void RemoveListener(Token token) {
        std::erase_if(handlers_, [token](const Entry& h) { return h.token == token; });
    }

    void Invoke() {
        // Copy: a handler may add handlers; those run from the next firing on.
        auto copy = handlers_;
        for (auto& h : copy) {
            if (!Has(h.token)) continue;  // removed by an earlier handler of this firing
            if (h.bound) {
                auto owner = h.subscriber.lock();
                if (!owner || !eng::IsAlive(owner.get())) continue;
            }
            h.handler();
        }
        std::erase_if(handlers_, [](const Entry& h) {
            if (!h.bound) return false;
            auto owner = h.subscriber.lock();
            return !owner || !eng::IsAlive(owner.get());
        });
    }
    int handlerCount() const { return static_cast<int>(handlers_.size()); }

private:
    bool Has(Token token) const {
        for (auto& h : handlers_)
            if (h.token == token) return true;
        return false;
    }
    struct Entry {
        Token token;
        std::weak_ptr<eng::Component> subscriber;
        bool bound;
        std::function<void()> handler;
    };
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};
