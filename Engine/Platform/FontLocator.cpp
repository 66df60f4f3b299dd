/*
 * Turns a font request into a file path and face index. The bundled locator tests the request's
 * own files under a folder; the preferring locator wraps one and turns to a second locator when
 * the folder cannot serve. CreateDefault picks the arrangement per platform, and on desktop the
 * fontconfig answer is the fallback.
 */
#include "Engine/Platform/FontLocator.h"

#include "Engine/Log.h"
#include "Engine/Platform/Files.h"
#include "Engine/Resources.h"

namespace eng {

std::optional<FontFace> BundledFontLocator::Find(const FontRequest& request, bool bold) {
    // With no bold file named, bold gets the regular file; a named bold file that cannot be opened
    // gives none instead.
    const std::string& file = bold && !request.bundledBold.empty() ? request.bundledBold : request.bundledRegular;
    if (file.empty()) return std::nullopt;
    const std::string& root = root_.empty() ? Resources::contentRoot() : root_;
    // An empty root keeps the path relative, since a leading slash would make it absolute.
    std::string path = root.empty() ? file : root + "/" + file;
    if (!Files::CanRead(path)) return std::nullopt;
    return FontFace{path, 0};
}

namespace {
// Find adds its own slash, so "/opt/game/" becomes "/opt/game"; a lone "/" stays.
std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}
}  // namespace

// folder_ is declared before bundled_, so it is already trimmed when bundled_ is built from it.
PreferBundledFontLocator::PreferBundledFontLocator(std::string folder, std::shared_ptr<FontLocator> otherwise)
    : folder_(WithoutTrailingSlash(std::move(folder))), bundled_(folder_), otherwise_(std::move(otherwise)) {}

std::optional<FontFace> PreferBundledFontLocator::Find(const FontRequest& request, bool bold) {
    // A request that names no files of its own has nothing to choose between.
    if (request.bundledRegular.empty()) return otherwise_ ? otherwise_->Find(request, bold) : std::nullopt;
    const char* weight = bold ? "bold" : "regular";
    // An empty folder would mean the content root to the bundled locator: not ours to search.
    const std::optional<FontFace> regular = folder_.empty() ? std::nullopt : bundled_.Find(request, false);
    const bool ownRegular = regular.has_value();
    if (ownRegular) {
        // The regular face was probed even for a bold request: without it, the folder's bold file
        // is not tried.
        if (auto own = bold ? bundled_.Find(request, true) : regular) {
            Log::Info(std::string("FONT: ") + weight + " face from the game's own file " + own->path);
            return own;
        }
    }
    auto face = otherwise_ ? otherwise_->Find(request, bold) : std::nullopt;
    const std::string folder = folder_.empty() ? "an unknown folder" : folder_;
    Log::Info(std::string("FONT: ") + weight + " face from the system's fonts: " + (face ? face->path : "none") +
              " (no " + (ownRegular ? weight : "regular") + " file of the game's own in " + folder + ")");
    return face;
}

std::shared_ptr<FontLocator> FontLocator::CreateDefault() {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    return std::make_shared<BundledFontLocator>();
#else
    return std::make_shared<PreferBundledFontLocator>(Files::BasePath(), std::make_shared<FontconfigLocator>());
#endif
}

}  // namespace eng
