// Vibration: gated by the "Vibration" setting, one request per call, a failing device logged.
#include "Scripts/SettingsManager.h"
#include "tests/GameFixture.h"

namespace {
class NoVibrator : public eng::Vibrator {
public:
    bool Vibrate(long long, std::string& error) override {
        error = "no vibrator on this device";
        return false;
    }
};
}  // namespace

TEST_F(GameFixture, VibrationFollowsTheSettingAndAFailingDeviceIsLogged) {
    GameManager& gm = Boot();
    gm.Vibration(50);
    gm.Vibration(50);  // two finds in quick succession: two requests
    ASSERT_EQ(vibrator->requests().size(), 2u);
    EXPECT_EQ(vibrator->requests()[0].milliseconds, 50);

    SettingsManager::instance()->SetSetting("Vibration", false);
    gm.Vibration(50);
    EXPECT_EQ(vibrator->requests().size(), 2u) << "switched off: no device call at all";

    SettingsManager::instance()->SetSetting("Vibration", true);
    eng::ScopedService<eng::Vibrator> none(std::make_shared<NoVibrator>());
    gm.Vibration(50);
    EXPECT_TRUE(log->sink().Contains("Vibration Error: no vibrator on this device", eng::LogKind::Log));
}
