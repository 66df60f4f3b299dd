/*
 * Remembers one reset function per service type, so ResetAll can empty slots without knowing their
 * types.
 */
#include "Engine/Platform/Services.h"

#include <algorithm>

namespace eng {

namespace {
std::vector<void (*)()>& Resetters() {
    static std::vector<void (*)()> r;
    return r;
}
}  // namespace

void Services::Track(void (*reset)()) {
    auto& r = Resetters();
    // Repeated installs must not add duplicates.
    if (std::find(r.begin(), r.end(), reset) == r.end()) r.push_back(reset);
}

void Services::ResetAll() {
    for (auto reset : Resetters()) reset();
}

}  // namespace eng
