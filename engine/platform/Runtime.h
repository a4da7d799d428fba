#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/platform/EngineSystem.h"
#include "engine/platform/RandomStream.h"
#include "engine/sequence/Sequence.h"

namespace qm {

class Component;
class GameObject;
class SceneManager;

// Options the application (or a test) gives the runtime.
struct RuntimeOptions {
    bool headless = true;
    float fixedFrameTime = 1.0f / 60.0f;  // headless frame time
    uint64_t seed = 1;
    bool trace = false;
    std::string dataDir;    // settings and other per-user files
    std::string assetsDir;  // defaults to <source>/assets
};

// The one running game: objects, components' phase lists, sequences, delayed calls and the
// engine services. Everything runs on the main thread. Tests create one per test.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Get();
    static bool Exists();

    const RuntimeOptions& options() const { return opts; }

    // Services, by type. The runtime owns them and calls their stages in registration order.
    template <class T> T& AddSystem(std::unique_ptr<T> system);
    template <class T> T* GetSystem() const;

    // One frame of the loop in the documented order. frameTime is unscaled seconds.
    void Frame(float frameTime);
    // Headless: runs frames of options().fixedFrameTime.
    void RunFrames(int64_t count);
    void RunSeconds(double seconds);

    // True while a system holds the world still (see EngineSystem): the frame being run is held.
    bool worldHeld() const { return held; }

    // Quit was asked for (by the game or the window).
    void RequestQuit() { quitRequested = true; }
    bool quitRequestedFlag() const { return quitRequested; }

    SceneManager& scenes() { return *sceneManager; }
    const std::vector<std::unique_ptr<EngineSystem>>& systemsForSceneChange() const { return systems; }
    std::mt19937_64& random() { return rng; }
    // The generator of one purpose (RandomStream::For); a scene load starts them all afresh
    // from the seed, the purpose and the scene's name.
    RandomStream& randomStream(const std::string& purpose);
    void StartRandomStreams(const std::string& sceneName);

    // Objects.
    GameObject* CreateObject(std::string name);
    const std::vector<GameObject*>& Objects() const { return objectList; }
    void QueueDestroy(GameObject* obj, double atTime);
    void QueueDestroy(Component* comp, double atTime);
    void DestroyNow(GameObject* obj);
    // Destroys every object not marked to survive loads (scene change).
    void DestroySceneObjects();
    // Forgets queued destroys whose target is already gone, so that what a left scene queued
    // leaves with it (its objects' calls and sequences stopped as each object went).
    void DropDeferredOfDestroyed();

    // While set (during a scene or prefab build), new components wait for ActivateObjects.
    bool activationDeferred() const { return deferDepth > 0; }
    void PushDeferActivation() { ++deferDepth; }
    void PopDeferActivation() { --deferDepth; }
    // Runs creation hooks (Awake, OnEnable) of the given objects' components, in order.
    void ActivateObjects(const std::vector<GameObject*>& objects);

    // Phase lists (component activation).
    void OnComponentActivated(Component& c);
    void OnComponentDeactivated(Component& c);
    void NotifyObjectDeactivating(GameObject& obj);

    // Sequences and delayed calls.
    uint32_t AdoptSequence(Component& owner, Sequence::Handle h);
    void StopSequence(Component& owner, uint32_t id);
    void StopSequencesOf(Component& owner);
    void ScheduleCall(Component& owner, void (Component::*method)(), float delay, float rate);
    void CancelCalls(Component& owner, void (Component::*method)());
    bool HasCalls(const Component& owner) const;
    // Timed destroys, delayed calls and sequences still waiting (tests, soak runs).
    size_t PendingDeferredCount() const;

    // Performance counters for tests and benchmarks.
    int64_t hookCallsLastFrame() const { return hookCalls; }

    // Logging of engine events (--trace) and the game's own log.
    void Trace(const std::string& line) const;

private:
    struct Impl;
    RuntimeOptions opts;
    std::unique_ptr<Impl> impl;
    std::unique_ptr<SceneManager> sceneManager;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::unordered_map<std::type_index, EngineSystem*> systemByType;
    std::vector<GameObject*> objectList;
    std::mt19937_64 rng;
    std::unordered_map<std::string, RandomStream> randomStreams;
    std::string randomScene;  // the scene the streams were started for
    bool quitRequested = false;
    int deferDepth = 0;
    // Destroyed objects and components are freed at the end of the frame.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    void EndOfFrameDestroy();
    bool AnySystemHoldsWorld() const;
    void SetWorldHeld(bool value);
    void HeldFrame(float frameTime);
    bool held = false;
    void DestroyComponent(Component& c);
    int64_t hookCalls = 0;
    friend class Component;
    friend class GameObject;
};

template <class T>
T& Runtime::AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systemByType[std::type_index(typeid(T))] = system.get();
    systems.push_back(std::move(system));
    return ref;
}

template <class T>
T* Runtime::GetSystem() const {
    auto it = systemByType.find(std::type_index(typeid(T)));
    return it == systemByType.end() ? nullptr : static_cast<T*>(it->second);
}

// Uniform random numbers from the runtime's seeded generator (engine-style inclusive float range).
class Random {
public:
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);
    static float value();  // [0, 1]
};

}  // namespace qm
