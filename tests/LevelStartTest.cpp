// A level scene from its start: definition, cats, titles, countdown, pause.
#include "tests/GameFixture.h"

#include "Scripts/InGame/LevelManager.h"

// Starts level 3 of chapter 1, lets it run for 120 frames and checks that the log, titles, cat
// total, countdown and time scale agree.
TEST_F(GameFixture, LevelStartsFromTheSelection) {
    StartLevel(1, 3);
    Frames(120);
    LevelManager* lm = LevelManager::instance();
    ASSERT_NE(lm, nullptr);
    EXPECT_TRUE(Logged("current level number: 3\ncurrent chapter number: 1"));
    EXPECT_EQ(lm->currentLevelTextOnTop->text, "第1章—第3关");
    EXPECT_EQ(lm->currentLevelTextOnSuccessPanel->text, "关卡:1-3");
    EXPECT_EQ(lm->currentLevelTextOnFailurePanel->text, "关卡:1-3");
    EXPECT_GT(lm->totalCatAmount(), 0);
    EXPECT_EQ(lm->totalCatAmount(), Find("catList")->childCount());
    // At 60 frames a second, 120 frames take 2 seconds, so a 100-second level would show 98s.
    EXPECT_EQ(lm->countDownUI->text, std::to_string(static_cast<int>(lm->countDown()) - 2) + "s");
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}
