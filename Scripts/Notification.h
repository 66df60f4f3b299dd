// A change notification: an ordered list of argument-less handlers.
// A handler bound to a subscriber never runs once that subscriber is gone.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Object.h"

class Notification {
public:
    // Runs while `subscriber` lives; dropped after it is destroyed.
    void AddListener(eng::Component* subscriber, std::function<void()> handler) {
        handlers_.push_back({subscriber ? subscriber->weakSelf() : std::weak_ptr<eng::Component>{}, subscriber != nullptr,
                             std::move(handler)});
    }
    // A shared handler that belongs to no object and stays for the whole run.
    void AddListener(std::function<void()> handler) { handlers_.push_back({{}, false, std::move(handler)}); }

    void Invoke() {
        // Copy: a handler may add handlers; those run from the next firing on.
        auto copy = handlers_;
        for (auto& h : copy) {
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
    struct Entry {
        std::weak_ptr<eng::Component> subscriber;
        bool bound;
        std::function<void()> handler;
    };
    std::vector<Entry> handlers_;
};
