// The start-up screen: the title art over the cosy room, the login button, the loading bar,
// the kid-exit panel and the privacy page on top.
#include <cmath>

#include "Engine/UI.h"
#include "Engine/Widgets.h"
#include "Scenes/PrivacyText.h"
#include "Scenes/Scenes.h"
#include "Scenes/UiKit.h"
#include "Scripts/DeploymentSettings.h"
#include "Scripts/LoadingManager.h"
#include "Scripts/PrivacyAgreement/PrivacyPageUI.h"
#include "Scripts/TapTap/TapTapManager.h"
#include "Scripts/UI/BackdropFit.h"

namespace scenes {

namespace {

constexpr const char* kVersion = "版本 1.0.0";
constexpr const char* kHealthAdvice =
    "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。";

const eng::Color kOutline = eng::Color::Rgb255(70, 45, 25, 170);

// The bar: a track with a fill that grows from the left, and a percentage above it.
eng::Slider* ProgressBar(eng::GameObject* canvas) {
    auto* track = ui::Image(canvas, "progressBar", ui::Art("UI/SliderTrack", 30));
    ui::Rect(&track->gameObject()).At({0.5f, 0}, {0, 560}, {820, 64});
    auto* slider = track->gameObject().AddComponent<eng::Slider>();
    slider->interactable = false;  // it shows progress; the player does not set it
    auto* fillArea = ui::Node(&track->gameObject(), "Fill Area");
    ui::Rect(fillArea).Stretch(6, 6, 6, 6);
    auto* fill = ui::Image(fillArea, "Fill", ui::Art("UI/SliderFill", 26));
    fill->raycastTarget = false;
    ui::Rect(&fill->gameObject()).Stretch();
    slider->fillRect = &ui::Rect(&fill->gameObject());

    auto* percent = ui::Label(&track->gameObject(), "Percent", "正在加载… 0%", 40, ui::kWhite,
                              eng::TextAnchor::MiddleCenter, true);
    percent->outlineColor = kOutline;
    percent->outlineWidth = 3;
    ui::Rect(&percent->gameObject()).At({0.5f, 1}, {0, 50}, {800, 60});
    eng::Ref<eng::Text> label(percent);
    slider->onValueChanged.AddListener([label](float v) {
        if (auto* t = label.get()) t->text = "正在加载… " + std::to_string(static_cast<int>(std::floor(v * 100))) + "%";
    });
    track->gameObject().SetActive(false);  // shown when loading starts
    return slider;
}

// How tall a paragraph wraps to: a Chinese character is about one font size wide, and the
// font's lines are about 1.45 font sizes apart before the label's own spacing. Lines break
// before closing punctuation, so a line holds a character or two less than would fit.
float ParagraphHeight(const std::string& text, float fontSize, float width, float lineSpacing) {
    float ems = 0;  // the text's width in font sizes: Latin letters and digits are about half wide
    for (unsigned char c : text)
        if (c < 0x80)
            ems += 0.55f;
        else if ((c & 0xC0) == 0xC0)
            ems += 1;  // the first byte of a wider character
    float perLine = std::max(1.0f, std::floor(width / fontSize) - 1);
    int lines = static_cast<int>(std::ceil(ems / perLine));
    return std::max(1, lines) * fontSize * 1.45f * lineSpacing + fontSize * 0.3f;
}

eng::GameObject* PrivacyPage(eng::GameObject* canvas) {
    auto* page = ui::Node(canvas, "PrivacyPage");
    auto* card = ui::ModalCard(page, 980, 2000);
    card->GetComponent<eng::Image>()->sprite = ui::Art("UI/PrivacyPageBackground", 90);
    auto* title = ui::Label(card, "Title", "用户协议与隐私政策", 62, ui::kInk, eng::TextAnchor::MiddleCenter, true);
    ui::Rect(&title->gameObject()).At({0.5f, 1}, {0, -130}, {860, 90});

    // The scrolling text.
    auto* viewport = ui::Image(card, "Viewport", nullptr, {1, 1, 1, 0});
    viewport->gameObject().AddComponent<eng::RectMask>();
    ui::Rect(&viewport->gameObject()).Stretch(80, 330, 80, 210);
    auto* content = ui::Node(&viewport->gameObject(), "Content");
    auto& contentRect = ui::Rect(content);
    contentRect.Anchor({0, 1}, {1, 1});
    contentRect.pivot = {0.5f, 1};
    const float width = 820, bodySize = 38, headingSize = 44, spacing = 1.1f;
    float y = 0;
    for (auto& p : PrivacyPolicy()) {
        float size = p.heading ? headingSize : bodySize;
        if (p.heading) y += 24;
        float h = ParagraphHeight(p.text, size, width, spacing);
        auto* label = ui::Label(content, p.heading ? "Heading" : "Paragraph", p.text, size, ui::kInk,
                                eng::TextAnchor::UpperLeft, p.heading);
        label->lineSpacing = spacing;
        auto& r = ui::Rect(&label->gameObject());
        r.Anchor({0, 1}, {1, 1});
        r.pivot = {0.5f, 1};
        r.anchoredPosition = {0, -y};
        r.sizeDelta = {0, h};
        y += h + 12;
    }
    contentRect.anchoredPosition = {0, 0};
    contentRect.sizeDelta = {0, y};
    auto* scroll = viewport->gameObject().AddComponent<eng::ScrollRect>();
    scroll->content = &contentRect;
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->inertia = true;

    auto* hint = ui::Label(card, "Hint", "上下滑动阅读全文", 32, eng::Color::Rgb255(150, 115, 80),
                           eng::TextAnchor::MiddleCenter);
    ui::Rect(&hint->gameObject()).At({0.5f, 0}, {0, 280}, {860, 50});

    auto* privacy = page->AddComponent<PrivacyPageUI>();
    auto* disagree = ui::TextButton(card, "disagreeButon", "不同意", ui::ButtonStyle::Grey, nullptr);
    ui::Rect(&disagree->gameObject()).At({0.5f, 0}, {-210, 150}, {380, 140});
    eng::Ref<eng::GameObject> pageRef(page);
    auto* agree = ui::TextButton(card, "agreeButon", "同意", ui::ButtonStyle::Orange, [pageRef] {
        if (auto* p = pageRef.get()) p->SetActive(false);  // accepting closes the page
    });
    ui::Rect(&agree->gameObject()).At({0.5f, 0}, {210, 150}, {380, 140});
    privacy->agreeButon.Reset(agree);
    privacy->disagreeButon.Reset(disagree);
    return page;
}

eng::GameObject* KidExitPanel(eng::GameObject* canvas, LoadingManager* loading, eng::Text*& description) {
    auto* panel = ui::Node(canvas, "kidExitPanel");
    auto* dim = panel->AddComponent<eng::Image>();
    // Nearly opaque: the title and the login button behind would show between the card and its
    // buttons, and nothing behind is open to the player now.
    dim->color = eng::Color::Rgb255(48, 36, 30, 235);
    ui::Rect(panel).Stretch();
    auto* card = ui::Image(panel, "Card", ui::Art("UI/KidExitPanelBackground"));
    ui::Rect(&card->gameObject()).At({0.5f, 0.5f}, {0, 120}, {900, 700});
    auto* title = ui::Label(&card->gameObject(), "Title", "防沉迷提示", 60, ui::kInk, eng::TextAnchor::MiddleCenter, true);
    ui::Rect(&title->gameObject()).At({0.5f, 1}, {-40, -130}, {600, 90});
    description = ui::Label(&card->gameObject(), "kidExitDescription", "", 46, eng::Color::Rgb255(200, 70, 60),
                            eng::TextAnchor::MiddleCenter, true);
    ui::Rect(&description->gameObject()).At({0.5f, 1}, {0, -250}, {780, 100});
    auto* rule = ui::Label(&card->gameObject(), "Rule",
                           "根据国家相关规定，未成年人仅可在周五、周六、周日和法定节假日的 20 时至 21 时游玩网络游戏。",
                           32, ui::kInk, eng::TextAnchor::UpperCenter);
    rule->lineSpacing = 1.2f;
    // Between the reason and the alarm clock in the card's lower left corner.
    auto& ruleRect = ui::Rect(&rule->gameObject());
    ruleRect.At({0.5f, 1}, {40, -340}, {640, 190});
    ruleRect.pivot = {0.5f, 1};

    eng::Ref<LoadingManager> screen(loading);
    auto* close = ui::TextButton(panel, "CloseKidExitPanel", "知道了", ui::ButtonStyle::Teal, [screen] {
        if (auto* s = screen.get()) s->CloseKidExitPanel();
    });
    ui::Rect(&close->gameObject()).At({0.5f, 0.5f}, {-210, -340}, {380, 140});
    auto* quit = ui::TextButton(panel, "QuitGame", "退出游戏", ui::ButtonStyle::Grey, [screen] {
        if (auto* s = screen.get()) s->QuitGame();
    });
    ui::Rect(&quit->gameObject()).At({0.5f, 0.5f}, {210, -340}, {380, 140});
    panel->SetActive(false);
    return panel;
}

}  // namespace

void BuildLoadingScreen() {
    // The screen's controller comes before TapTapManager: its start step starts the SDK
    // a second time before TapTapManager looks for a remembered sign-in.
    auto* loading = eng::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();

    auto* canvas = ui::Canvas("LoadingCanvas");
    auto* sides = ui::Image(canvas, "BackgroundSides", nullptr);
    sides->raycastTarget = false;
    ui::Rect(&sides->gameObject()).Stretch();
    auto* bg = ui::Image(canvas, "Background", ui::Art("UI/LoadingBackground"));
    bg->raycastTarget = false;
    bg->gameObject().AddComponent<BackdropFit>()->sides = sides;  // the room keeps its shape on any screen
    auto* logo = ui::Image(canvas, "GameLogo", ui::Art("UI/GameLogo"));
    logo->preserveAspect = true;
    logo->raycastTarget = false;
    ui::Rect(&logo->gameObject()).At({0.5f, 0.5f}, {0, -140}, {900, 360});

    auto* taptapObj = eng::GameObject::Create("TapTapManager");
    auto* taptap = taptapObj->AddComponent<TapTapManager>();
    StoreClientSettings client = DeploymentSettings::StoreClient();
    taptap->CLIENT_ID = client.clientId;
    taptap->CLIENT_TOKEN = client.clientToken;

    eng::Ref<TapTapManager> taptapRef(taptap);
    auto* login = ui::TextButton(canvas, "loginButton", "登录游戏", ui::ButtonStyle::Orange, [taptapRef] {
        if (auto* t = taptapRef.get()) t->Login();
    });
    ui::Rect(&login->gameObject()).At({0.5f, 0}, {0, 640}, {560, 170});
    // Shown until the store finds a remembered sign-in, so a failed query never leaves the player
    // without a way in. The privacy page covers it while the query runs.

    eng::Slider* bar = ProgressBar(canvas);

    // The health advice sits on a soft shade so it reads over the cats at the bottom.
    auto* shade = ui::Image(canvas, "HealthAdviceShade", nullptr, {0.2f, 0.12f, 0.06f, 0.45f});
    shade->raycastTarget = false;
    ui::Rect(&shade->gameObject()).At({0.5f, 0}, {0, 100}, {1080, 130});
    auto* advice = ui::Label(canvas, "HealthAdvice", kHealthAdvice, 30, ui::kWhite, eng::TextAnchor::MiddleCenter);
    advice->outlineColor = kOutline;
    advice->outlineWidth = 2;
    advice->lineSpacing = 1.35f;
    ui::Rect(&advice->gameObject()).At({0.5f, 0}, {0, 100}, {1000, 100});
    auto* version = ui::Label(canvas, "Version", kVersion, 28, ui::kWhite, eng::TextAnchor::MiddleRight);
    version->outlineColor = kOutline;
    version->outlineWidth = 2;
    ui::Rect(&version->gameObject()).At({1, 1}, {-150, -50}, {260, 50});

    // The kid-exit panel lies over the privacy page: a remembered minor learns the reason at once.
    PrivacyPage(canvas);
    eng::Text* description = nullptr;
    eng::GameObject* kidExit = KidExitPanel(canvas, loading, description);

    loading->progressBar.Reset(bar);
    loading->loginButton.Reset(&login->gameObject());
    loading->kidExitPanel.Reset(kidExit);
    loading->kidExitDescription.Reset(description);
}

}  // namespace scenes
