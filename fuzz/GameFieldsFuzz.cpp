// GameManager::SetFieldFromText, as --set drives it: "field=value" on one live GameManager
// made once with the engine. Whatever is accepted must also save.
#include "Engine/App.h"
#include "Engine/Object.h"
#include "Engine/Scene.h"
#include "Scripts/GameManager.h"
#include "Scripts/SaveAndLoad/GameProgressionData.h"
#include "fuzz/FuzzSupport.h"

namespace {
// Set once at start-up and shared by the inputs that follow. Nothing here resets it between
// inputs, so a field accepted from one input can still hold its value in the next, and a failure
// may depend on the inputs before it.
GameManager* g_manager = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    eng::ResetEngine();
    eng::SceneManager::Register("Fuzz", [](eng::Scene&) {});
    if (!eng::SceneManager::LoadSceneImmediately("Fuzz")) fuzz::Fail("cannot load the empty scene");
    g_manager = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    if (GameManager::instance() != g_manager) fuzz::Fail("the GameManager did not become the instance");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::AsText(data, size));
    const size_t eq = text.find('=');
    // The first '=' splits the text: "a=b=c" gives field "a" and value "b=c". Without one, eq is
    // npos, so the whole text is the field and the value is empty.
    const std::string field = text.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : text.substr(eq + 1);
    std::string error;
    if (!g_manager->SetFieldFromText(field, value, error)) {
        if (error.empty()) fuzz::Fail("a refused field without a reason");
        return 0;
    }
    GameProgressionData saved;
    g_manager->saveData(saved);
    for (const auto& chapter : g_manager->chapterProgression)
        if (!chapter) fuzz::Fail("an empty chapter record");
    return 0;
}
