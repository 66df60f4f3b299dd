#include "App/StateDump.h"

#include <cmath>

#include "App/Driver.h"
#include "App/ObjectPaths.h"
#include "Engine/Camera.h"
#include "Engine/Object.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"
#include "Engine/UI.h"
#include "Engine/Widgets.h"
#include "Scripts/Effects/PopupFloatingTextFX.h"
#include "Scripts/GameManager.h"
#include "Scripts/InGame/LevelManager.h"
#include "Scripts/SaveAndLoad/ProgressionFields.h"
#include "Scripts/SettingsManager.h"

using nlohmann::ordered_json;

namespace {
// JSON has no infinity: a level without a time limit dumps its countdown as the text "Infinity".
ordered_json Number(float v) {
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (std::isnan(v)) return "NaN";
    return v;
}
}  // namespace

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
    return j;
}

ordered_json DumpObjects() {
    ordered_json list = ordered_json::array();
    ForEachObjectWithPath([&](eng::GameObject& obj, const std::string& path) {
        ordered_json o = {{"path", path}, {"name", obj.name}, {"active", obj.activeInHierarchy()}};
        if (auto* rt = obj.GetComponent<eng::RectTransform>()) {
            eng::Rect r = rt->screenRect();
            o["rect"] = {r.x, r.y, r.width, r.height};
        } else {
            eng::Vec3 p = obj.position();
            o["position"] = {p.x, p.y, p.z};
        }
        if (auto* t = obj.GetComponent<eng::Text>()) o["text"] = t->text;
        if (auto* b = obj.GetComponent<eng::Button>()) o["interactable"] = b->interactable;
        if (auto* sl = obj.GetComponent<eng::Slider>()) o["value"] = sl->value();
        if (auto* tg = obj.GetComponent<eng::Toggle>()) o["value"] = tg->isOn();
        list.push_back(std::move(o));
    });
    return list;
}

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
    if (eng::Camera* cam = eng::Camera::main()) {
        eng::Vec3 p = cam->gameObject().position();
        j["camera"] = {{"x", p.x}, {"y", p.y}, {"orthographicSize", cam->orthographicSize}};
    }
    j["objects"] = DumpObjects();
    ordered_json floating = ordered_json::array();
    std::vector<PopupFloatingTextFX*> texts;
    eng::World::FindAll(texts);
    for (auto* f : texts)
        if (auto* t = f->gameObject().GetComponentInChildren<eng::Text>()) floating.push_back(t->text);
    j["floatingTexts"] = floating;
    return j;
}
