// Finding the font files for a family: on desktop the cut-down files the build leaves beside
// the executable, else fontconfig; the files shipped with the game's content in a web page or
// on Android (no font service open to them); a fixed answer in tests.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {

// One face inside a font file (a collection holds several).
struct FontFace {
    std::string path;
    int index = 0;
};

// What the game asks for: a family, for text in a language ("zh-cn"), and the files it
// ships for platforms without a font service (content-relative).
struct FontRequest {
    std::string family;
    std::string language;
    std::string bundledRegular;
    std::string bundledBold;
};

class FontLocator {
public:
    virtual ~FontLocator() = default;
    // The face to draw `request` in, regular or bold; none when nothing covers its language.
    virtual std::optional<FontFace> Find(const FontRequest& request, bool bold) = 0;
    static std::shared_ptr<FontLocator> CreateDefault();
};

// Asks the system's font configuration (desktop Linux).
class FontconfigLocator : public FontLocator {
public:
    std::optional<FontFace> Find(const FontRequest& request, bool bold) override;
};

// Looks for the request's bundled files under a content folder (default: the content root).
class BundledFontLocator : public FontLocator {
public:
    BundledFontLocator() = default;
    explicit BundledFontLocator(std::string contentRoot) : root_(std::move(contentRoot)) {}
    std::optional<FontFace> Find(const FontRequest& request, bool bold) override;

private:
    std::string root_;
};

// The request's bundled files in a folder (the executable's, where the desktop build cuts the
// font down to the game's characters: a fraction of the memory of the system's full faces),
// else another locator (fontconfig). The folder's files count only with their regular face;
// a missing bold one is asked of the other locator. Logs which it chose.
class PreferBundledFontLocator : public FontLocator {
public:
    PreferBundledFontLocator(std::string folder, std::shared_ptr<FontLocator> otherwise);
    std::optional<FontFace> Find(const FontRequest& request, bool bold) override;

private:
    std::string folder_;
    BundledFontLocator bundled_;
    std::shared_ptr<FontLocator> otherwise_;
};

}  // namespace eng
