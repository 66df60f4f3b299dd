#include <fontconfig/fontconfig.h>

#include "Engine/Platform/FontLocator.h"

namespace eng {

std::optional<FontFace> FontconfigLocator::Find(const FontRequest& request, bool bold) {
    // A configuration of our own, dropped after the question, so nothing of it outlives the call.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    if (!request.language.empty()) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(request.language.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::optional<FontFace> face;
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        FcLangSet* langs = nullptr;
        // The best match is any font at all; keep it only when it can write the language.
        bool covers = request.language.empty() ||
                      (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                       FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(request.language.c_str())) == FcLangEqual);
        if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            face = FontFace{reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return face;
}

}  // namespace eng
