// Finding the font files for a family: fontconfig on desktop, the files shipped with the
// game's content in a web page or on Android (no font service open to them), a fixed
// answer in tests.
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

}  // namespace eng
