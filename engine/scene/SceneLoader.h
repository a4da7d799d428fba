#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace qm {

class GameObject;
class Transform;

// A prefab file: one object tree, placed many times with overrides.
class Prefab {
public:
    Prefab(std::string relPath, nlohmann::json root) : path(std::move(relPath)), data(std::move(root)) {}
    const std::string& file() const { return path; }
    const nlohmann::json& json() const { return data; }
    // Builds a copy at a world pose; creation hooks run before it returns.
    GameObject* Instantiate(const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr) const;

private:
    std::string path;
    nlohmann::json data;
};

// Turns scene and prefab JSON into objects and components (format: docs/scene-format.md).
// A bad file throws SceneError naming file, object and field; nothing of it stays in the world.
class SceneLoader {
public:
    // The houses measure tens of metres; at 10 km a float still resolves millimetres, and
    // anything beyond is a typo that would reach physics and the navigation bake.
    static constexpr float kMaxCoordinate = 10000.0f;
    // No object of the game is scaled more than a few hundred times (interface pixels).
    static constexpr float kMaxScale = 1000.0f;
    // Shipped prefabs nest two deep (level interface -> window); a chain this long is a fault.
    static constexpr size_t kMaxPrefabNesting = 16;

    // Builds every object of a scene file. Creation hooks have NOT run yet: the caller runs
    // Runtime::ActivateObjects on the result once the old scene is gone.
    static std::vector<GameObject*> BuildScene(const std::string& assetsDir, const std::string& relPath);
    // Same, from a file's JSON already read (level plans are turned into scenes first).
    static std::vector<GameObject*> BuildSceneSource(nlohmann::json source, const std::string& relPath);
    // Same, from scene JSON in memory (tests, generated levels). fileLabel names it in errors.
    static std::vector<GameObject*> BuildSceneJson(const nlohmann::json& scene, const std::string& fileLabel);
    // Deep copy of an object tree through the registered component fields.
    static GameObject* Clone(const GameObject& original, Transform* parent);
    // Registers the Prefab asset loader (done once by the runtime's owner).
    static void RegisterAssetLoaders();
    // Hook for generated scene sources (level plans): turns a file's JSON into scene JSON.
    using Preprocessor = nlohmann::json (*)(const nlohmann::json& source, const std::string& relPath);
    static void SetPreprocessor(Preprocessor p);
};

}  // namespace qm
