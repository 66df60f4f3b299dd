// A secret setting (a client token, a key): it can be handed to the service that needs it,
// but it has no text form of its own, so it cannot end up in a log line, a dump or a file
// by accident. Code that must pass it on asks for it by name: `reveal()`.
#pragma once
#include <string>
#include <utility>

namespace eng {

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}
    bool empty() const { return value_.empty(); }
    // The value itself, for the one call that needs it. Never log or store it.
    const std::string& reveal() const { return value_; }
    // What may be shown instead of the value.
    const char* Describe() const { return value_.empty() ? "(not set)" : "(set, hidden)"; }

private:
    std::string value_;
};

}  // namespace eng
