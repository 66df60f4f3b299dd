// Where one platform service's implementation is installed: the platform's default, made on
// first use, or whatever a test or the driver put there.
#pragma once
#include <memory>
#include <utility>

namespace eng {

template <class S>
class ServiceSlot {
public:
    static S& Get() {
        auto& slot = Slot();
        if (!slot) slot = S::CreateDefault();
        return *slot;
    }
    // Installs `impl` (null: the default again, made on next use); returns what was there.
    static std::shared_ptr<S> Install(std::shared_ptr<S> impl) { return std::exchange(Slot(), std::move(impl)); }
    static S* Installed() { return Slot().get(); }

private:
    static std::shared_ptr<S>& Slot() {
        static std::shared_ptr<S> slot;
        return slot;
    }
};

// Installs a service for the lifetime of this object, then puts the previous one back.
template <class S>
class ScopedServiceSlot {
public:
    explicit ScopedServiceSlot(std::shared_ptr<S> impl) : previous_(ServiceSlot<S>::Install(std::move(impl))) {}
    ~ScopedServiceSlot() { ServiceSlot<S>::Install(std::move(previous_)); }
    ScopedServiceSlot(const ScopedServiceSlot&) = delete;
    ScopedServiceSlot& operator=(const ScopedServiceSlot&) = delete;

private:
    std::shared_ptr<S> previous_;
};

}  // namespace eng
