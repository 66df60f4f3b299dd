// How deeply a JSON text nests, seen before it is parsed. The parser copes with any depth, but
// copying, comparing or writing a document recurses once a level: a file nested a hundred
// thousand deep would overflow the stack long after it was read.
#pragma once
#include <string_view>

namespace eng {

// Deeper than any file of the game's own (a level definition nests four deep).
constexpr int kMaxJsonNesting = 64;

// True when the brackets outside strings nest deeper than `limit`.
inline bool JsonNestsDeeperThan(std::string_view text, int limit = kMaxJsonNesting) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace eng
