// Saves through the game binary: a level won in one run is there in the next, and the
// script's set changes a field in the middle of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/SaveFilesFixture.h"

namespace {
class SaveDriver : public ::testing::Test {
protected:
    void SetUp() override { dir = TestFolder("savedriver"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    int Run(const std::string& args) const {
        std::string cmd = std::string(HIDDENCATS_BINARY) + " --headless --content " + HIDDENCATS_CONTENT_DIR +
                          " --data-dir " + Path("data") + " " + args + " >" + Path("out.txt") + " 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    std::vector<std::string> LogTexts(const std::string& name) const {
        std::vector<std::string> out;
        std::ifstream in(Path(name));
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded()) out.push_back(j["text"].get<std::string>());
        }
        return out;
    }
    std::filesystem::path dir;
};

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}
}  // namespace

TEST_F(SaveDriver, ALevelWonBeforeQuittingIsStillWonAtTheNextStart) {
    WriteWhole(dir / "win.txt", "5 key P\n");
    ASSERT_EQ(Run("--start-scene Level --set currentlySelectedLevelNumber=3 --frames 90 --script " + Path("win.txt") +
                  " --log " + Path("first.jsonl")),
              0);
    EXPECT_TRUE(Has(LogTexts("first.jsonl"), "No game progression savedata found, entering new game"));

    WriteWhole(dir / "set.txt", "3 set magnifierAmount=11\n4 set staminaAmount=lots\n5 dump " + Path("mid.json") + "\n");
    ASSERT_EQ(Run("--frames 6 --script " + Path("set.txt") + " --log " + Path("second.jsonl") + " --dump " +
                  Path("end.json")),
              0);
    auto lines = LogTexts("second.jsonl");
    EXPECT_FALSE(Has(lines, "No game progression savedata found, entering new game"));
    EXPECT_TRUE(Has(lines, "DRIVER: script line 2: set staminaAmount: \"lots\" is not a whole number"));
    std::ifstream in(Path("mid.json"));
    auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["gameManager"]["chapterProgression"][0]["highestPassedLevelNumber"], 3);
    EXPECT_EQ(dump["gameManager"]["highestPassedLevelNumber"], 3);
    EXPECT_EQ(dump["gameManager"]["currentlySelectedLevelNumber"], 4);
    EXPECT_EQ(dump["gameManager"]["magnifierAmount"], 11);
    EXPECT_EQ(dump["loading"]["nextSceneName"], "MainMenu");
}
