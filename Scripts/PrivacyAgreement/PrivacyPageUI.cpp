#include "Scripts/PrivacyAgreement/PrivacyPageUI.h"

#include "Engine/Screen.h"

void PrivacyPageUI::Awake() {
    if (auto* b = agreeButon.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] { Agree(); });
    }
    if (auto* b = disagreeButon.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] { Disagree(); });
    }
}

// Consent is not stored: the page is shown at every start.
void PrivacyPageUI::Agree() {}

// Quitting runs the quit steps, so the saves are written.
void PrivacyPageUI::Disagree() { eng::Application::Quit(); }
