// The random player over corrupted copies of the content: a handful of the damages that
// tools/corrupt-content.py makes by the hundred, a few thousand frames each. Every copy must
// give error lines, and the player's checks must hold: no crash, no frame that hangs, no win
// recorded for a level that cannot be played, the way back offered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/monkey/Monkey.h"

namespace fs = std::filesystem;

namespace {

// A PNG start whose header claims 30000 x 30000 pixels (3.5 GB decoded) in a few dozen bytes.
std::string HugePng() {
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 6, 0, 0, 0, 0x66, 0x27, 0xf8, 0xba};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string Level(int chapter, int level) {
    std::string c = std::to_string(chapter), l = std::to_string(level);
    return "Chapters/Chapter" + c + "/Level" + c + "-" + l + "/";
}
std::string Definition(int chapter, int level) {
    return Level(chapter, level) + "LevelInfo" + std::to_string(chapter) + "-" + std::to_string(level) + ".json";
}

struct Damage {
    const char* name;
    std::function<void(class ContentCopy&)> apply;
    int chapter = 0, level = -1;  // the damaged level, if any (level 0: the challenge)
    bool mustBeRefused = false;
};

// The content folder shared by hard links (copied where links cannot be made); a file to damage
// is unlinked first, so the original is never written.
class ContentCopy {
public:
    ContentCopy() : root_(fs::temp_directory_path() / ("hiddencats-corrupt-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        std::error_code linked;
        fs::copy(HIDDENCATS_CONTENT_DIR, root_, fs::copy_options::recursive | fs::copy_options::create_hard_links, linked);
        if (linked) {  // another file system: a plain copy
            fs::remove_all(root_);
            fs::copy(HIDDENCATS_CONTENT_DIR, root_, fs::copy_options::recursive);
        }
    }
    ~ContentCopy() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string root() const { return root_.string(); }
    std::string Read(const std::string& rel) const {
        std::ifstream in(root_ / rel, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& rel, const std::string& text) {
        Remove(rel);
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    void Remove(const std::string& rel) { fs::remove(root_ / rel); }
    // The file's text with its first `from` replaced by `to`.
    void Replace(const std::string& rel, const std::string& from, const std::string& to) {
        std::string text = Read(rel);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << rel << " has no " << from;
        Write(rel, text.replace(at, from.size(), to));
    }

private:
    fs::path root_;
};

class CorruptContent : public ::testing::TestWithParam<Damage> {};

TEST_P(CorruptContent, GivesErrorLinesAndNeverACrashAHangOrARecordedWin) {
    const Damage& d = GetParam();
    ContentCopy copy;
    d.apply(copy);
    if (HasFatalFailure()) return;
    BrokenContent broken{true, d.chapter, d.level, d.mustBeRefused};
    fs::path data = fs::temp_directory_path() / ("hiddencats-corrupt-data-" + std::to_string(::getpid()));
    fs::create_directories(data);
    MonkeyReport r;
    {
        Monkey monkey(20270103, copy.root(), data.string(), broken);
        r = monkey.Run(3000);
    }
    fs::remove_all(data);
    for (const MonkeyFinding& f : r.findings) ADD_FAILURE() << "frame " << f.frame << ", " << f.scene << ": " << f.what;
    EXPECT_EQ(r.frames, 3000);
    EXPECT_GT(r.errorLines, 0);
    if (d.mustBeRefused) {
        EXPECT_GT(r.levelsRefused, 0);
    }
}

const std::string kDeep = std::string(100000, '[') + std::string(100000, ']');

INSTANTIATE_TEST_SUITE_P(
    Copies, CorruptContent,
    ::testing::Values(
        Damage{"TruncatedDefinition", [](ContentCopy& c) { c.Write(Definition(1, 3), c.Read(Definition(1, 3)).substr(0, 200)); },
               1, 3, true},
        Damage{"DefinitionNestedDeep", [](ContentCopy& c) { c.Replace(Definition(1, 4), "\"countDown\": ", "\"countDown\": " + kDeep + ", \"x\": "); },
               1, 4, true},
        Damage{"ArrayForTheChallengeDefinition", [](ContentCopy& c) { c.Write(Definition(2, 0), "[" + c.Read(Definition(2, 0)) + "]"); },
               2, 0, true},
        Damage{"NonFiniteAndHugeCatNumbers",
               [](ContentCopy& c) {
                   c.Replace(Definition(1, 5), "\"position\": [", "\"position\": [1e400, 0, 0], \"oldPosition\": [");
                   c.Replace(Definition(1, 5), "\"uncaughtSprite\": {", "\"uncaughtSprite\": {\"pivot\": [1e300, 0.5], ");
                   c.Replace(Definition(1, 5), "\"scale\": [", "\"scale\": [1e39, 1, 1], \"oldScale\": [");
               },
               1, 5},
        Damage{"HugePictureHeader", [](ContentCopy& c) { c.Write(Level(1, 6) + "Background1-6.jpg", HugePng()); }, 1, 6},
        Damage{"MissingBackground", [](ContentCopy& c) { c.Remove(Level(2, 3) + "Background2-3.jpg"); }, 2, 3},
        Damage{"ChapterListOfWrongTypes", [](ContentCopy& c) { c.Replace("Chapters/chapters.json", "\"chapter\": 2", "\"chapter\": \"two\""); }},
        Damage{"ChapterListMissing", [](ContentCopy& c) { c.Remove("Chapters/chapters.json"); }},
        Damage{"LockedAlbumLookMissing", [](ContentCopy& c) { c.Remove("Album/locked.json"); }},
        Damage{"DeploymentNumberBeyondADouble", [](ContentCopy& c) { c.Write("deployment.json", "{\"store\": {\"complianceCode\": 1e400}}"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
