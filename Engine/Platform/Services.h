// The platform services: what the game needs of the device that SDL does not give (fonts,
// the vibrator, HTTP, the ad and store SDKs). Each is one small interface with a desktop
// implementation, an Android one where it differs, and a fake for tests, all installed
// through this one registry.
//
// A service interface S names its default with a static factory:
//
//   class Vibrator {
//   public:
//       virtual ~Vibrator() = default;
//       virtual bool Vibrate(long long ms) = 0;
//       static std::shared_ptr<Vibrator> CreateDefault();  // the platform's own
//   };
//
// and callers reach it with `Services::Get<Vibrator>().Vibrate(50)`. The default is made on
// first use. A test swaps in its fake for one scope:
//
//   auto fake = std::make_shared<RecordingVibrator>();
//   ScopedService<Vibrator> use(fake);
//
// Everything here runs on the frame thread; a service that works on another thread hands
// its results back to the frame thread itself.
#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class Services {
public:
    // The installed implementation of S, or its default (made now if need be).
    template <class S>
    static S& Get() {
        auto& slot = Slot<S>();
        if (!slot) {
            slot = S::CreateDefault();
            Track(&ResetSlot<S>);
        }
        return *slot;
    }
    // Installs `impl` (null: the default again, made on next use); returns what was installed.
    template <class S>
    static std::shared_ptr<S> Install(std::shared_ptr<S> impl) {
        Track(&ResetSlot<S>);
        return std::exchange(Slot<S>(), std::move(impl));
    }
    // What is installed now, without making the default.
    template <class S>
    static S* Installed() {
        return Slot<S>().get();
    }
    // Every service back to its default (the engine's reset between tests calls this).
    static void ResetAll();

private:
    template <class S>
    static std::shared_ptr<S>& Slot() {
        static std::shared_ptr<S> slot;
        return slot;
    }
    template <class S>
    static void ResetSlot() {
        Slot<S>().reset();
    }
    static void Track(void (*reset)());
};

// Installs a service for the lifetime of this object, then puts the previous one back.
template <class S>
class ScopedService {
public:
    explicit ScopedService(std::shared_ptr<S> impl) : previous_(Services::Install<S>(std::move(impl))) {}
    ~ScopedService() { Services::Install<S>(std::move(previous_)); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    std::shared_ptr<S> previous_;
};

}  // namespace eng
