// One service's place in the platform registry (Services.h), by the service's type:
// `VibratorService::Get()` reads the same slot as `Services::Get<Vibrator>()`.
#pragma once
#include <memory>

#include "Engine/Platform/Services.h"

namespace eng {

template <class S>
class ServiceSlot {
public:
    static S& Get() { return Services::Get<S>(); }
    // Installs `impl` (null: the default again, made on next use); returns what was there.
    static std::shared_ptr<S> Install(std::shared_ptr<S> impl) { return Services::Install<S>(std::move(impl)); }
    static S* Installed() { return Services::Installed<S>(); }
};

template <class S>
using ScopedServiceSlot = ScopedService<S>;

}  // namespace eng
