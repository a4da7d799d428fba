/*
 * Keeps the list of known scenes and swaps the running scene for another. A request just records a
 * build index; ApplyPendingLoad later takes it and hands the scene's file to Replace, which builds
 * the new objects before it removes the old ones. A file that fails to build thus leaves the
 * running scene untouched.
 */
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Time.h"

namespace qm {

void SceneManager::LoadBuildList(const std::string& assetsDir) {
    // The shared reader: a folder, an oversized file or a number like 1e400 is one SceneError.
    nlohmann::json j = JsonFile::Read(assetsDir + "/build.json", "build.json");
    if (!j.contains("scenes") || !j["scenes"].is_array()) throw SceneError("build.json: needs a \"scenes\" list");
    // Filled completely before SetBuildList, so a bad entry throws while the previous list is
    // still in place.
    std::vector<Entry> list;
    for (auto& s : j["scenes"]) {
        if (!s.is_object() || !s.contains("name") || !s.contains("file") || !s["name"].is_string() || !s["file"].is_string())
            throw SceneError("build.json: each scene needs a \"name\" and a \"file\"");
        list.push_back({s["name"].get<std::string>(), s["file"].get<std::string>()});
    }
    SetBuildList(std::move(list), assetsDir);
}

void SceneManager::SetBuildList(std::vector<Entry> list, std::string assetsDir) {
    entries = std::move(list);
    assets = std::move(assetsDir);
}

// If a name occurs twice, the first entry wins.
int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name) { Runtime::Get().scenes().RequestLoad(name); }
void SceneManager::LoadScene(int buildIndex) { Runtime::Get().scenes().RequestLoad(buildIndex); }
SceneManager::ActiveScene SceneManager::GetActiveScene() { return Runtime::Get().scenes().active(); }

void SceneManager::RequestLoad(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        error = "unknown scene name \"" + name + "\" (not in the build list)";
        Log::Error(error);
        return;
    }
    pending = index;
}

// With three entries, 0 to 2 are accepted. A valid request replaces an earlier one still waiting;
// a refused one leaves it as it was.
void SceneManager::RequestLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(entries.size())) {
        error = "no scene at build index " + std::to_string(buildIndex);
        Log::Error(error);
        return;
    }
    pending = buildIndex;
}

bool SceneManager::ApplyPendingLoad() {
    if (!pending) return false;
    int index = *pending;
    // Cleared before the load, so a failed scene is not tried again on the next call, and a
    // request made by a creation hook during Replace stays for that call.
    pending.reset();
    const Entry& e = entries[static_cast<size_t>(index)];
    return Replace(e.file, e.name, index);
}

bool SceneManager::Replace(const std::string& file, const std::string& name, int index) {
    Runtime& rt = Runtime::Get();
    // A copy taken before the build, so that the new objects are not among those destroyed below.
    std::vector<GameObject*> old = rt.Objects();
    std::vector<GameObject*> built;
    try {
        built = SceneLoader::BuildScene(assets, file);
    } catch (const SceneError& err) {
        // The running scene carries on; the error names file, object and field.
        error = err.what();
        Log::Error(std::string("scene load failed: ") + err.what());
        return false;
    }
    for (auto& s : rt.systemsForSceneChange()) s->OnSceneUnloading();
    for (GameObject* o : old)
        if (o->IsAlive() && !o->transform().parent() && !o->survivesLoad()) rt.DestroyNow(o);
    rt.DropDeferredOfDestroyed();
    // Set before activation, so creation hooks that ask for the active scene get the new one.
    current = {name, index};
    rt.StartRandomStreams(name);  // before the new objects' creation hooks draw
    rt.ActivateObjects(built);
    for (auto& s : rt.systemsForSceneChange()) s->OnSceneLoaded();
    Log::Trace("scene \"" + name + "\" loaded at frame " + std::to_string(Time::frameCount()));
    return true;
}

// Drops a waiting request, which would otherwise replace this scene at the next ApplyPendingLoad.
bool SceneManager::LoadFileNow(const std::string& relPath) {
    pending.reset();
    return Replace(relPath, relPath, -1);
}

bool SceneManager::LoadNow(const std::string& name) {
    RequestLoad(name);
    return ApplyPendingLoad();
}

}  // namespace qm
