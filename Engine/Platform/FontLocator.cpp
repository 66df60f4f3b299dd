#include "Engine/Platform/FontLocator.h"

#include "Engine/Platform/Files.h"
#include "Engine/Resources.h"

namespace eng {

std::optional<FontFace> BundledFontLocator::Find(const FontRequest& request, bool bold) {
    const std::string& file = bold && !request.bundledBold.empty() ? request.bundledBold : request.bundledRegular;
    if (file.empty()) return std::nullopt;
    const std::string& root = root_.empty() ? Resources::contentRoot() : root_;
    std::string path = root.empty() ? file : root + "/" + file;
    if (!Files::CanRead(path)) return std::nullopt;
    return FontFace{path, 0};
}

std::shared_ptr<FontLocator> FontLocator::CreateDefault() {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    return std::make_shared<BundledFontLocator>();
#else
    return std::make_shared<FontconfigLocator>();
#endif
}

}  // namespace eng
