/*
 * Gathers the running game's state into one JSON tree, whose keys keep the order they are set in
 * because ordered_json preserves it. BuildStateDump reads the singletons of the game and the
 * engine and calls the Dump helpers for the larger sections. Helpers for a single manager answer
 * null when it does not exist. Objects and the owners of pending routines are both named by the
 * paths of ForEachObjectWithPath, so entries of the two lists can be matched.
 */
#include "App/StateDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <typeinfo>

#include "App/Driver.h"
#include "App/ObjectPaths.h"
#include "Engine/AudioMixer.h"
#include "Engine/Camera.h"
#include "Engine/Object.h"
#include "Engine/Physics2D.h"
#include "Engine/Platform/Vibrator.h"
#include "Engine/Resources.h"
#include "Engine/Routine.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"
#include "Engine/UI.h"
#include "Engine/Widgets.h"
#include "Scripts/AudioManager.h"
#include "Scripts/Effects/PopupFloatingTextFX.h"
#include "Scripts/Ads/AdsManager.h"
#include "Scripts/GameManager.h"
#include "Scripts/InGame/LevelBackground.h"
#include "Scripts/InGame/LevelManager.h"
#include "Scripts/InGame/WorldAnchor.h"
#include "Scripts/MainMenuManager.h"
#include "Scripts/UI/LevelScrollUI.h"
#include "Scripts/SaveAndLoad/ProgressionFields.h"
#include "Scripts/LoadingManager.h"
#include "Scripts/SettingsManager.h"

using nlohmann::ordered_json;

namespace {
// JSON has no infinity: a level without a time limit dumps its countdown as the text "Infinity".
ordered_json Number(float v) {
    // The JSON library writes a non-finite number as null, which here stands for a value that is
    // absent, so these become text. A reader must accept a number or a string.
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (std::isnan(v)) return "NaN";
    return v;
}
ordered_json Vec(eng::Vec3 v) { return ordered_json::array({Number(v.x), Number(v.y), Number(v.z)}); }

// The class of a component as the code names it.
std::string ClassName(const eng::Component& c) {
    // typeid on a reference gives the class of the actual object, so a component reached through
    // its base still yields its derived name.
    const char* raw = typeid(c).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : raw;
    // __cxa_demangle allocates its text with malloc, so it is freed here, after the copy into
    // name; free accepts the null of a failed call. raw belongs to the runtime and must not be
    // freed.
    std::free(readable);
    return name;
}

// The resource path a picture was loaded from (its file under the content root, without extension).
ordered_json PictureOf(const std::shared_ptr<eng::Sprite>& sprite) {
    if (!sprite || !sprite->texture) return nullptr;
    std::string path = sprite->texture->sourcePath();
    const std::string& root = eng::Resources::contentRoot();
    // The separator after the root is tested too: with the root "/data", the path
    // "/database/a.png" is kept whole, while "/data/ui/cat.png" ends up as "ui/cat".
    if (path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/') {
        path = path.substr(root.size() + 1);
        auto dot = path.rfind('.');
        // Only a dot in the last part of the path starts an extension: "ui.v2/cat" has a slash
        // after its dot and is left alone.
        if (dot != std::string::npos && path.find('/', dot) == std::string::npos) path.resize(dot);
    }
    return path;
}
}  // namespace

// What plays now: effects with the pitch they play at, music tracks, and the mixer levels.
ordered_json DumpSounds() {
    ordered_json sfx = ordered_json::array(), bgm = ordered_json::array();
    if (AudioManager* audio = AudioManager::instance()) {
        for (int i = 0; i < static_cast<int>(audio->sfx.size()); ++i)
            if (audio->IsSFXPlaying(i)) sfx.push_back({{"index", i}, {"pitch", audio->sfx[i]->playingPitch()}});
        for (int i = 0; i < static_cast<int>(audio->bgm.size()); ++i)
            if (audio->IsBGMPlaying(i)) bgm.push_back({{"index", i}});
    }
    ordered_json levels = ordered_json::object();
    // The levels come from the mixer itself, so they are listed even without an AudioManager, when
    // sfx and bgm stay empty.
    for (auto& [name, dB] : eng::AudioMixer::levels()) levels[name] = dB;
    return {{"sfx", sfx}, {"bgm", bgm}, {"levels", levels}};
}

ordered_json DumpGameManager() {
    GameManager* gm = GameManager::instance();
    if (!gm) return nullptr;
    return ProgressionFields::ManagerToJson(*gm);
}

ordered_json DumpLevel() {
    LevelManager* lm = LevelManager::instance();
    if (!lm) return nullptr;
    ordered_json j = {{"countDown", Number(lm->countDown())},
                      {"countDownTimer", Number(lm->countDownTimer())},
                      {"foundCatAmount", lm->foundCatAmount()},
                      {"totalCatAmount", lm->totalCatAmount()},
                      {"gameIsEnded", lm->gameIsEnded()},
                      {"canCatchCat", lm->canCatchCat()},
                      {"correctClickCombo", lm->correctClickCombo()},
                      {"lastClickIsCorrect", lm->lastClickIsCorrect()},
                      {"magnifierAmount", lm->magnifierAmount()},
                      {"hourglassAmount", lm->hourglassAmount()},
                      {"hourglassUsedTime", lm->hourglassUsedTime()},
                      {"Plus60UsedTime", lm->Plus60UsedTime()},
                      {"isUsingMagnifier", lm->isUsingMagnifier()}};
    if (lm->hasTutorial()) j["tutorialStep"] = lm->GetCurrentTutorialStep();
    // The pointer is dereferenced so that the name is that of the manager's own class, which may
    // derive from LevelManager.
    j["controller"] = ClassName(*lm);
    j["comboTimer"] = Number(lm->comboTimerValue());
    j["seconds"] = lm->secondsShown();
    j["hasEnteredEmergentState"] = lm->hasEnteredEmergentStateValue();
    j["isPlayingCountdownIncreaseFX"] = lm->isPlayingCountdownIncreaseFX();
    j["originalCountdownValue"] = Number(lm->originalCountdownValueShown());
    j["lastWrongClickTime"] = Number(lm->lastWrongClickTimeValue());
    j["timeLeft"] = Number(lm->timeLeftValue());
    j["magnifierTargetCatPosition"] = Vec(lm->magnifierTargetCatPosition());
    if (lm->backgroundImage && lm->backgroundImage->sprite) {
        // The extents are half sizes: a minimum of -4 with an extent of 5 gives x -4 and width 10.
        eng::Bounds b = lm->backgroundImage->bounds();
        eng::Vec3 mn = b.min();
        j["pictureBounds"] = {{"x", Number(mn.x)}, {"y", Number(mn.y)}, {"width", Number(b.extents.x * 2)},
                              {"height", Number(b.extents.y * 2)}};
        // The finest resolution stored for the picture (pixels per world unit), for judging sharpness.
        j["pictureFinestPixelsPerUnit"] = Number(lm->backgroundImage->sprite->finestPixelsPerUnit());
    } else {
        // The keys stay, as null, so that a level without a picture keeps the same shape in the
        // dump.
        j["pictureBounds"] = nullptr;
        j["pictureFinestPixelsPerUnit"] = nullptr;
    }
    return j;
}

// Gives a flat list with one entry per visited object; the hierarchy shows in the path alone. Keys
// taken from a component appear only when the object has it, so a missing key means no such
// component and not an empty value.
ordered_json DumpObjects() {
    ordered_json list = ordered_json::array();
    ForEachObjectWithPath([&](eng::GameObject& obj, const std::string& path) {
        ordered_json o = {{"path", path}, {"name", obj.name}, {"active", obj.activeInHierarchy()}};
        if (auto* rt = obj.GetComponent<eng::RectTransform>()) {
            eng::Rect r = rt->screenRect();
            o["rect"] = {r.x, r.y, r.width, r.height};
            // A widget placed in the level's world also has its world point.
            if (obj.GetComponent<WorldAnchor>()) {
                eng::Vec3 p = obj.position();
                o["position"] = {p.x, p.y, p.z};
            }
        } else {
            eng::Vec3 p = obj.position();
            o["position"] = {p.x, p.y, p.z};
        }
        const eng::Transform& tf = obj.transform;
        o["scale"] = Vec(tf.localScale);
        o["rotation"] = Vec(tf.localEulerAngles);
        if (auto* t = obj.GetComponent<eng::Text>()) {
            o["text"] = t->text;
            o["color"] = {Number(t->color.r), Number(t->color.g), Number(t->color.b), Number(t->color.a)};
            o["fontSize"] = Number(t->fontSize);
        }
        if (auto* b = obj.GetComponent<eng::Button>()) o["interactable"] = b->interactable;
        if (auto* sl = obj.GetComponent<eng::Slider>()) o["value"] = sl->value();
        // Shares its key with the slider above: a number there, a boolean here. On an object with
        // both, the toggle's value replaces the slider's.
        if (auto* tg = obj.GetComponent<eng::Toggle>()) o["value"] = tg->isOn();
        if (auto* c = obj.GetComponent<eng::CircleCollider2D>()) o["radius"] = Number(c->radius);
        // The sprite renderer is asked first, so an Image on the same object is not reported. The
        // key is null when the component has no sprite or texture, and missing when the object has
        // neither component.
        if (auto* sr = obj.GetComponent<eng::SpriteRenderer>()) o["picture"] = PictureOf(sr->sprite);
        else if (auto* img = obj.GetComponent<eng::Image>()) o["picture"] = PictureOf(img->sprite);
        list.push_back(std::move(o));
    });
    return list;
}

ordered_json DumpPending() {
    // Owners are named through the live objects only: a listed owner may already be gone.
    std::map<const eng::Component*, std::string> owners;
    ForEachObjectWithPath([&](eng::GameObject& obj, const std::string& path) {
        // Maps the component's address to a label such as "Canvas/Play (eng::Button)".
        for (auto& c : obj.components()) owners[c.get()] = path + " (" + ClassName(*c) + ")";
    });
    std::vector<eng::Scheduler::Pending> waiting;
    eng::Scheduler::ListPending(waiting);
    ordered_json list = ordered_json::array();
    for (const auto& w : waiting) {
        // The owner's pointer is only looked up as a key and never dereferenced, since the
        // component behind it may be destroyed. Without a match the owner is written as null.
        auto it = owners.find(w.owner);
        // Both arms are wrapped in ordered_json because the conditional operator needs one common
        // type. An empty name becomes "routine" and a negative secondsLeft becomes null, while 0
        // stays 0.
        list.push_back({{"owner", it != owners.end() ? ordered_json(it->second) : ordered_json(nullptr)},
                        {"name", w.name.empty() ? ordered_json("routine") : ordered_json(w.name)},
                        {"secondsLeft", w.secondsLeft < 0 ? ordered_json(nullptr) : ordered_json(w.secondsLeft)}});
    }
    return list;
}

// The ad service's work: loads not yet answered, the video on screen, the banners up (where the
// service was asked to put them: pixels from the screen's top-left).
ordered_json DumpAds() {
    AdsManager* ads = AdsManager::instance();
    if (!ads) return nullptr;
    ordered_json loads = ordered_json::array();
    // placement is converted to one of two enums, so the banner flag has to pick the enum before
    // the name is looked up.
    for (const AdsManager::PendingLoad& p : ads->pendingLoads())
        loads.push_back({{"kind", p.banner ? "banner" : "reward"},
                         {"placement", p.banner ? BannerAdTypeName(static_cast<BannerAdType>(p.placement))
                                                : RewardAdTypeName(static_cast<RewardAdType>(p.placement))}});
    ordered_json banners = ordered_json::array();
    // Banners are asked for type by type, so a new BannerAdType must be added to this list to show
    // in the dump.
    for (BannerAdType type : {BannerAdType::bannerAd_MainMenuSettingsPanel, BannerAdType::bannerAd_MainMenuStaminaPanel,
                              BannerAdType::bannerAd_InGamePausePanel}) {
        BannerAdHandle* handle = ads->BannerHandleFor(type);
        // Two things can be missing: the handle for the type, and the banner it holds. Either
        // skips the type, as does a banner with no shown area.
        if (!handle || !*handle) continue;
        if (auto area = (*handle)->shownArea())
            banners.push_back({{"placement", BannerAdTypeName(type)},
                               {"x", area->x},
                               {"y", area->y},
                               {"width", area->width},
                               {"height", area->height}});
    }
    auto video = ads->shownVideo();
    return {{"pendingLoads", loads},
            {"video", video ? ordered_json(RewardAdTypeName(*video)) : ordered_json(nullptr)},
            {"banners", banners}};
}

// level, mainMenu, levelScroll, loading, ads and camera are added only when their object exists,
// so readers must allow for missing keys. The other keys are in every dump, null or empty when
// there is nothing to tell.
ordered_json BuildStateDump() {
    ordered_json j;
    j["frame"] = eng::Time::frameCount();
    j["time"] = eng::Time::time();
    j["timeScale"] = eng::Time::timeScale();
    eng::Scene* active = eng::SceneManager::activeScene();
    j["scene"] = active ? active->name : "";
    j["gameManager"] = DumpGameManager();
    ordered_json settings = ordered_json::object();
    if (auto* sm = SettingsManager::instance())
        for (auto& [k, v] : sm->settingsDictionary) settings[k] = v;
    j["settings"] = settings;
    if (LevelManager::instance()) j["level"] = DumpLevel();
    if (MainMenuManager* menu = MainMenuManager::instance())
        j["mainMenu"] = {{"isInTutorialMode", menu->isInTutorialMode()},
                         {"tutorialStep", menu->tutorialStep()},
                         {"toolsPackagePopupButtonShowTimer", menu->toolsPackagePopupButtonShowTimer}};
    if (LevelScrollUI* scroller = LevelScrollUI::instance())
        j["levelScroll"] = {{"currentlySelectedLevelNumber", scroller->currentlySelectedLevelNumber()},
                            {"targetPage", scroller->targetPage()},
                            {"isDragging", scroller->isDragging()},
                            {"targetSliderValue", Number(scroller->targetSliderValue)},
                            {"position", Number(scroller->levelScroll ? scroller->levelScroll->horizontalNormalizedPosition() : 0)}};
    if (LoadingManager* lm = LoadingManager::instance()) {
        // Without a slider progressBar is null, which keeps that case apart from a bar standing at
        // 0.
        eng::Slider* bar = lm->progressBar.get();
        j["loading"] = {{"nextSceneName", lm->nextSceneName},
                        {"progressBar", bar ? ordered_json(bar->value()) : ordered_json(nullptr)},
                        {"hasCompletedLogin", lm->hasCompletedLogin}};
    }
    if (AdsManager::instance()) j["ads"] = DumpAds();
    if (eng::Camera* cam = eng::Camera::main()) {
        eng::Vec3 p = cam->gameObject().position();
        j["camera"] = {{"x", Number(p.x)}, {"y", Number(p.y)}, {"orthographicSize", Number(cam->orthographicSize)}};
        // The bounds go inside the camera's object, so they need both a main camera and a
        // LevelBackground.
        if (LevelBackground* bg = LevelBackground::instance())
            j["camera"]["bounds"] = {{"minX", Number(bg->minX())}, {"maxX", Number(bg->maxX())},
                                     {"minY", Number(bg->minY())}, {"maxY", Number(bg->maxY())}};
    }
    j["pending"] = DumpPending();
    j["objects"] = DumpObjects();
    ordered_json floating = ordered_json::array();
    std::vector<PopupFloatingTextFX*> texts;
    eng::World::FindAll(texts);
    for (auto* f : texts)
        if (auto* t = f->gameObject().GetComponentInChildren<eng::Text>()) floating.push_back(t->text);
    j["floatingTexts"] = floating;
    j["sounds"] = DumpSounds();
    ordered_json vibrations = ordered_json::array();
    // The cast gives null for another kind of vibrator, or when none is installed, and the array
    // then stays empty.
    if (auto* recorder = dynamic_cast<eng::RecordingVibrator*>(eng::Services::Installed<eng::Vibrator>()))
        for (auto& r : recorder->requests()) vibrations.push_back({{"frame", r.frame}, {"ms", r.milliseconds}});
    j["vibrations"] = vibrations;
    return j;
}
