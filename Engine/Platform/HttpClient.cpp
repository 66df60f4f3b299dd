/*
 * Finds a response header by scanning the list in order, ignoring case.
 */
#include "Engine/Platform/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace eng {

std::string HttpResponse::Header(std::string_view name) const {
    auto same = [&](const std::string& h) {
        // Comparing lengths first keeps std::equal from reading past name, and stops "Content"
        // matching "Content-Type".
        return h.size() == name.size() && std::equal(h.begin(), h.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (auto& [k, v] : headers)
        if (same(k)) return v;
    return {};
}

}  // namespace eng
