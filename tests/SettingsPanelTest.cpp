// The settings pop-up of the main menu: its switches follow the stored settings, store every
// change, and look like switches whose knob slides.
#include "tests/GameFixture.h"

#include "Engine/AudioMixer.h"
#include "Engine/Widgets.h"
#include "Scripts/MainMenuManager.h"
#include "Scripts/SettingsManager.h"
#include "Scripts/UI/ToggleSwitchUI.h"

namespace {
class SettingsPanel : public GameFixture {
protected:
    // A returning player's menu: the first-visit walkthrough has its own tests.
    MainMenuManager& Menu() {
        GameManager::instance()->hasEnteredMainMenuBefore = true;
        Load("MainMenu");
        Frames(1);
        return *MainMenuManager::instance();
    }
    static eng::Toggle& Switch(const std::string& name) { return *Find(name)->GetComponent<eng::Toggle>(); }
    static SettingsManager& Settings() { return *SettingsManager::instance(); }
    static float Level(const char* name) {
        float dB = 1;
        EXPECT_TRUE(eng::AudioMixer::GetFloat(name, dB)) << name;
        return dB;
    }
    float KnobX(const std::string& name) {
        return Find(name)->GetComponent<ToggleSwitchUI>()->knob->anchoredPosition.x;
    }
};
}  // namespace

TEST_F(SettingsPanel, StoredSettingsReachTheSwitchesWhenTheMenuStarts) {
    Boot();
    Settings().SetSetting("Music", false);
    Settings().SetSetting("Vibration", false);
    Menu();  // the menu shows and hides the pop-up once as it starts
    EXPECT_FALSE(Switch("musicToggle").isOn());
    EXPECT_TRUE(Switch("soundFXToggle").isOn());
    EXPECT_FALSE(Switch("vibrationToggle").isOn());
    EXPECT_FALSE(Logged("toggle is on!"));  // only switches turned on say so
    // Hidden again without a touch: the same values are written back.
    EXPECT_FALSE(Settings().GetSetting("Music"));
    EXPECT_TRUE(Settings().GetSetting("SoundFX"));
    EXPECT_FALSE(Settings().GetSetting("Vibration"));
}

TEST_F(SettingsPanel, EachSwitchStoresItsKeyTheMomentItChanges) {
    Boot();
    MainMenuManager& menu = Menu();
    Tap(CentreOf("OpenSettings"));
    ASSERT_TRUE(menu.settings->activeSelf());
    struct Case {
        const char* name;
        const char* key;
        const char* level;  // the mixer level it drives, or none
    };
    for (const Case& c : {Case{"musicToggle", "Music", "Music"}, Case{"soundFXToggle", "SoundFX", "SFX"},
                          Case{"vibrationToggle", "Vibration", nullptr}}) {
        SCOPED_TRACE(c.name);
        log = std::make_unique<eng::ScopedLogCapture>();
        Tap(CentreOf(c.name));
        EXPECT_FALSE(Switch(c.name).isOn());
        EXPECT_FALSE(Settings().GetSetting(c.key));
        EXPECT_FALSE(Logged("toggle is on!"));
        if (c.level) {
            EXPECT_EQ(Level(c.level), -80.0f);
        }
        Tap(CentreOf(c.name));
        EXPECT_TRUE(Switch(c.name).isOn());
        EXPECT_TRUE(Settings().GetSetting(c.key));
        EXPECT_TRUE(Logged("toggle is on!"));
        if (c.level) {
            EXPECT_EQ(Level(c.level), 0.0f);
        }
    }
    EXPECT_EQ(eng::AudioMixer::levels().size(), 2u);  // the vibration switch drives no level
    Tap(CentreOf("musicToggle"));
    Tap(CentreOf("CloseMainMenuPopupPanels"));
    EXPECT_FALSE(menu.settings->activeSelf());
    EXPECT_FALSE(Settings().GetSetting("Music"));
    EXPECT_TRUE(Settings().GetSetting("SoundFX"));
}

TEST_F(SettingsPanel, TheKnobSlidesToTheSwitchsEndAndStartsThereWhenShown) {
    Boot();
    Menu();
    Tap(CentreOf("OpenSettings"));
    auto* look = Find("musicToggle")->GetComponent<ToggleSwitchUI>();
    EXPECT_FLOAT_EQ(KnobX("musicToggle"), look->onX);
    Tap(CentreOf("musicToggle"));
    float moving = KnobX("musicToggle");
    EXPECT_LT(moving, look->onX);
    EXPECT_GT(moving, look->offX);  // on its way, not there at once
    Frames(30);
    EXPECT_NEAR(KnobX("musicToggle"), look->offX, 0.5f);
    // Stored as on while the pop-up is closed: shown again, the knob is at the on end at once.
    Tap(CentreOf("CloseMainMenuPopupPanels"));
    Settings().SetSetting("Music", true);
    Tap(CentreOf("OpenSettings"));
    EXPECT_FLOAT_EQ(KnobX("musicToggle"), look->onX);
}
