// The platform seam: the service registry, reading files through SDL's streams, finding fonts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Platform/Files.h"
#include "Engine/Platform/FontLocator.h"
#include "Engine/Platform/Services.h"
#include "Engine/TextRenderer.h"
#include "tests/EngineFixture.h"
#include "tests/ScratchDirTest.h"

namespace fs = std::filesystem;

namespace {

// A service of the test's own, to show the registry's rules.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string Greet() = 0;
    // Counts the calls of CreateDefault. It is static and outlives a test, so a test that reads it
    // sets it to zero first.
    static inline int defaultsMade = 0;
    // The registry calls this when a Greeter is asked for and none is there. It is defined further
    // down because it needs the complete PlainGreeter.
    static std::shared_ptr<Greeter> CreateDefault();
};
class PlainGreeter : public Greeter {
public:
    std::string Greet() override { return "hello"; }
};
class FakeGreeter : public Greeter {
public:
    std::string Greet() override { return "fake"; }
};
std::shared_ptr<Greeter> Greeter::CreateDefault() {
    ++defaultsMade;
    return std::make_shared<PlainGreeter>();
}

// Answers every request with one face and remembers what was asked.
class FakeFontLocator : public eng::FontLocator {
public:
    // The path is built from the family and weight, so "Game Sans" in bold gives "/fonts/Game
    // Sans-Bold". The request is noted before the "Missing" check, so failed lookups are
    // remembered too. The index 3 is not zero, so a caller that loses it is noticed.
    std::optional<eng::FontFace> Find(const eng::FontRequest& request, bool bold) override {
        asked.push_back(request.family + (bold ? " bold" : " regular"));
        if (request.family == "Missing") return std::nullopt;
        return eng::FontFace{"/fonts/" + request.family + (bold ? "-Bold" : "-Regular"), 3};
    }
    // One entry per call in the order of asking, repeats included, so its length tells whether a
    // caller kept an earlier answer.
    std::vector<std::string> asked;
};

class PlatformTest : public WithScratchDir<EngineTest> {
protected:
    PlatformTest() : WithScratchDir("platform") {}
    void SetUp() override {
        WithScratchDir::SetUp();
        // An output stream does not create folders, so this one must exist before a test writes a
        // font into it.
        fs::create_directories(dir / "Fonts");
    }
    // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of
    // the statement, so the file is complete before the next line reads it.
    void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
};

TEST_F(PlatformTest, RegistryMakesTheDefaultOnceAndScopesFakes) {
    Greeter::defaultsMade = 0;
    EXPECT_EQ(eng::Services::Get<Greeter>().Greet(), "hello");
    EXPECT_EQ(eng::Services::Get<Greeter>().Greet(), "hello");
    EXPECT_EQ(Greeter::defaultsMade, 1);
    {
        eng::ScopedService<Greeter> use(std::make_shared<FakeGreeter>());
        EXPECT_EQ(eng::Services::Get<Greeter>().Greet(), "fake");
    }
    EXPECT_EQ(eng::Services::Get<Greeter>().Greet(), "hello");  // the same default is back
    EXPECT_EQ(Greeter::defaultsMade, 1);

    // Unlike ScopedService, Install has no scope that ends it; the fake would stay until the reset
    // below.
    eng::Services::Install<Greeter>(std::make_shared<FakeGreeter>());
    eng::ResetEngine();  // between tests every service goes back to its default
    // Asked before the next Get, which would make a default again.
    EXPECT_EQ(eng::Services::Installed<Greeter>(), nullptr);
    EXPECT_EQ(eng::Services::Get<Greeter>().Greet(), "hello");
}

TEST_F(PlatformTest, FilesReadWholeFilesAndSayWhyNot) {
    std::string bytes = "{\"a\": 1}\n";
    bytes += std::string(200000, 'x');  // longer than one read
    // A zero byte at the end shows up a reader that treats the contents as a C string; the
    // comparison covers all 9 + 200000 + 1 bytes.
    bytes += '\0';
    Write(dir / "data.json", bytes);
    auto read = eng::Files::Read((dir / "data.json").string());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, bytes);
    Write(dir / "empty", "");
    // An empty file is a successful read of no bytes, told apart from a failure by the optional
    // having a value.
    ASSERT_TRUE(eng::Files::Read((dir / "empty").string()));
    EXPECT_TRUE(eng::Files::Read((dir / "empty").string())->empty());

    std::string why;
    EXPECT_FALSE(eng::Files::Read((dir / "nope").string(), &why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(eng::Files::CanRead((dir / "data.json").string()));
    EXPECT_FALSE(eng::Files::CanRead((dir / "nope").string()));
    EXPECT_FALSE(eng::Files::CanRead(dir.string()));  // a folder is not a file
    EXPECT_FALSE(eng::Files::BasePath().empty());
}

TEST_F(PlatformTest, FilesWriteWholeFilesAndSayWhyNot) {
    const std::string path = (dir / "note.json").string();
    // The length is given because a string made from the literal alone would end at the zero: 15
    // characters, the zero and 11 more make 27.
    ASSERT_TRUE(eng::Files::Write(path, std::string("long first text\0with a zero", 27)));
    EXPECT_EQ(eng::Files::Read(path), std::string("long first text\0with a zero", 27));
    ASSERT_TRUE(eng::Files::Write(path, "short"));  // replaces, never leaves the old tail
    EXPECT_EQ(eng::Files::Read(path), "short");
    ASSERT_TRUE(eng::Files::Write(path, ""));
    // The optional must hold an empty string; a failed read would hold nothing and not compare
    // equal.
    EXPECT_EQ(eng::Files::Read(path), "");

    std::string why;
    // Write does not make missing folders; it fails and gives the reason.
    EXPECT_FALSE(eng::Files::Write((dir / "no-such-folder" / "note.json").string(), "x", &why));
    EXPECT_FALSE(why.empty());
    // Otherwise the reason left by the failure above would satisfy the next check.
    why.clear();
    EXPECT_FALSE(eng::Files::Write(dir.string(), "x", &why));  // a folder
    EXPECT_FALSE(why.empty());
}

TEST_F(PlatformTest, BundledFontsAreFoundUnderTheContentFolder) {
    Write(dir / "Fonts/Regular.otf", "font");
    eng::BundledFontLocator bundled(dir.string());
    // The last two fields name the regular and the bold file. Only the regular one was written
    // above.
    eng::FontRequest both{"Family", "zh-cn", "Fonts/Regular.otf", "Fonts/Bold.otf"};
    auto regular = bundled.Find(both, false);
    ASSERT_TRUE(regular);
    EXPECT_EQ(regular->path, (dir / "Fonts/Regular.otf").string());
    EXPECT_FALSE(bundled.Find(both, true));  // its bold file is not shipped
    eng::FontRequest regularOnly{"Family", "zh-cn", "Fonts/Regular.otf", ""};
    EXPECT_TRUE(bundled.Find(regularOnly, true));  // no bold named: the regular face serves
    // With no file named there is nothing to find, even though a regular font lies in the folder.
    EXPECT_FALSE(bundled.Find({"Family", "zh-cn", "", ""}, false));
}

TEST_F(PlatformTest, DesktopPrefersTheGamesOwnFontFilesBesideTheExecutable) {
    // Which files the build left in the folder, and where each weight is then drawn from.
    struct Case {
        const char* name;
        bool regularFile, boldFile;
        const char* regularFrom;
        const char* boldFrom;
    };
    // The regular file decides first: without it both weights come from the system, even when a
    // bold file is there. With it, a missing bold file sends just the bold weight to the system.
    const Case cases[] = {
        {"both made", true, true, "own", "own"},
        {"none made (no fontTools at build time)", false, false, "system", "system"},
        {"only the regular one", true, false, "own", "system"},
        {"only a bold one, half a build", false, true, "system", "system"},
    };
    const eng::FontRequest request{"Game Sans", "zh-cn", "Fonts/Game-Regular.ttf", "Fonts/Game-Bold.ttf"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files left by the case before would otherwise count for this one.
        fs::remove_all(dir / "Fonts");
        fs::create_directories(dir / "Fonts");
        if (c.regularFile) Write(dir / request.bundledRegular, "font");
        if (c.boldFile) Write(dir / request.bundledBold, "font");
        auto system = std::make_shared<FakeFontLocator>();
        // The executable's folder as the platform reports it, with its trailing separator.
        eng::PreferBundledFontLocator locator(dir.string() + "/", system);
        eng::ScopedLogCapture log;
        // Turns the found face into the word the table uses. A path that is neither the game's own
        // nor the fake's is returned as it is, so a failed check prints it.
        auto from = [&](bool bold) -> std::string {
            auto face = locator.Find(request, bold);
            if (!face) return "none";
            const std::string own = (dir / (bold ? request.bundledBold : request.bundledRegular)).string();
            if (face->path == own) return "own";
            return face->path == "/fonts/Game Sans" + std::string(bold ? "-Bold" : "-Regular") ? "system" : face->path;
        };
        EXPECT_EQ(from(false), c.regularFrom);
        EXPECT_EQ(from(true), c.boldFrom);
        // Matches the start of a line only, so the expected text may leave the end of the message
        // open.
        auto said = [&](const std::string& text) {
            auto texts = log.sink().Texts();
            return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(text) == 0; });
        };
        // The two lookups above wrote these lines, so the log checks have to follow them.
        EXPECT_EQ(log.sink().lines.size(), 2u) << "one line per weight says where it came from";
        // Compared with a bool rather than just expected, so the line must also be absent when the
        // face came from elsewhere.
        EXPECT_EQ(said("FONT: regular face from the game's own file " + dir.string() + "/Fonts/"),
                  c.regularFrom == std::string("own"));
        // The brackets name the file that was missing. With only the regular file there it says
        // "no bold file"; with no files, or just a bold one, it says "no regular file", since that
        // is the one that ruled the game's own fonts out.
        EXPECT_EQ(said(std::string("FONT: bold face from the system's fonts: /fonts/Game Sans-Bold (no ") +
                       (c.regularFile ? "bold" : "regular") + " file of the game's own in " +
                       dir.string() + ")"),
                  c.boldFrom == std::string("system"));
    }

    // A request naming no files of its own goes to the system, with nothing to say.
    auto system = std::make_shared<FakeFontLocator>();
    eng::PreferBundledFontLocator locator(dir.string(), system);
    eng::ScopedLogCapture log;
    EXPECT_TRUE(locator.Find({"Game Sans", "zh-cn", "", ""}, false));
    // The fallback is asked exactly once, and for the weight that was wanted.
    EXPECT_EQ(system->asked, std::vector<std::string>{"Game Sans regular"});
    EXPECT_TRUE(log.sink().lines.empty());
}

// Uses the fonts installed on the machine, so it fails where no font for Simplified Chinese is
// present.
TEST_F(PlatformTest, FontconfigFindsAFaceForTheLanguage) {
    eng::FontconfigLocator fc;
    auto face = fc.Find({"Noto Sans CJK SC", "zh-cn", "", ""}, false);
    ASSERT_TRUE(face) << "no Simplified Chinese font installed";
    EXPECT_TRUE(fs::exists(face->path)) << face->path;
    auto bold = fc.Find({"Noto Sans CJK SC", "zh-cn", "", ""}, true);
    ASSERT_TRUE(bold);
    // The two weights must come from separate files, which shows that the bold flag reaches the
    // search.
    EXPECT_NE(bold->path, face->path);
    // An unknown family still gets a face that writes the language.
    EXPECT_TRUE(fc.Find({"No Such Family", "zh-cn", "", ""}, false));
}

TEST_F(PlatformTest, TextLooksItsFontUpThroughTheLocatorOnce) {
    auto fake = std::make_shared<FakeFontLocator>();
    // In place before the font is set and looked up, so that the renderer asks the fake and not
    // the platform's locator.
    eng::ScopedService<eng::FontLocator> use(fake);
    eng::TextRenderer::SetFont({"Game Sans", "zh-cn", "", ""});
    auto face = eng::TextRenderer::FaceFor(true);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->path, "/fonts/Game Sans-Bold");
    EXPECT_EQ(face->index, 3);
    (void)eng::TextRenderer::FaceFor(true);
    // Two calls of FaceFor but one request: the second was answered from the face already found.
    EXPECT_EQ(fake->asked, std::vector<std::string>{"Game Sans bold"});

    eng::ScopedLogCapture log;
    // The fake has no face for this family, so the lookup fails; the caller gets an empty result
    // and the log an error naming the family and language.
    eng::TextRenderer::SetFont({"Missing", "zh-cn", "", ""});
    EXPECT_FALSE(eng::TextRenderer::FaceFor(false));
    EXPECT_TRUE(log.sink().Contains("TEXT: no font found for \"Missing\" (zh-cn)", eng::LogKind::Error));
}

}  // namespace
