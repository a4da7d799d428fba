/*
 * Builds live object trees from scene and prefab JSON, and copies trees that already exist. A
 * scene goes from its file through the optional preprocessor to BuildAll, which walks the object
 * list depth first; prefab entries are expanded as JSON and then built like plain objects. One
 * BuildContext travels through the whole walk, holding the current place for error messages, the
 * ids seen so far and the field work to run once all objects exist. Building happens with
 * activation deferred, so creation hooks wait until the caller activates the returned objects.
 * Clone takes a separate path that copies registered fields from component to component, without
 * JSON.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <unordered_map>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Layers.h"
#include "engine/platform/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneError.h"

using nlohmann::json;

namespace qm {

namespace {

// While this is null, BuildSceneSource passes the file's JSON on unchanged. BuildSceneJson and
// prefab loading do not consult it.
SceneLoader::Preprocessor preprocessor = nullptr;

// Prefab files being loaded, outermost first: a prefab met again while it loads is a cycle.
std::vector<std::string>& PrefabsLoading() {
    // Shared by all contexts, because each prefab load makes its own BuildContext and the chain
    // has to outlive any one of them.
    static std::vector<std::string> stack;
    return stack;
}

// The chain of prefabs from the first load of `again` (or from the outermost) to `again`.
std::string ChainText(const std::string& again) {
    // With a, b and c loading and b met again, the text is "b -> c -> b". When the nesting limit
    // is what failed, `again` is not in the list and the chain starts at the outermost prefab.
    const auto& loading = PrefabsLoading();
    auto from = std::find(loading.begin(), loading.end(), again);
    if (from == loading.end()) from = loading.begin();
    std::string text;
    for (auto it = from; it != loading.end(); ++it) text += *it + " -> ";
    return text + again;
}

// Where the loader is, for error messages, and the ids of the file being built.
class BuildContext : public FieldContext {
public:
    explicit BuildContext(std::string fileLabel, bool checkingPrefab = false)
        : file(std::move(fileLabel)), checking(checkingPrefab) {}

    // These four strings are the current place. An empty one is left out of Where(), so code
    // clears field and component once it is done with them; on a failure they stay set and name
    // the fault.
    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;
    std::string scope;  // id prefix inside a prefab instance ("door1/")
    // Keys carry the full scope, such as "door1/hinge" for the id "hinge" inside the instance
    // "door1".
    std::unordered_map<std::string, GameObject*> ids;
    // Work put off until all objects exist, stored with the place it came from so that a late
    // failure still names the right object and field.
    struct Deferred {
        std::string objectPath, component, field, scope;
        std::function<void()> fn;
    };
    std::vector<Deferred> deferred;
    // In creation order, a parent ahead of its children. Prefab::Instantiate relies on this to
    // find the root at the front.
    std::vector<GameObject*> created;
    // A prefab checked on its own when it loads: its references to ids outside it are its
    // users' to resolve.
    bool checking = false;

    // Tries the id inside the current prefab instance first, then as a file-wide id. In scope
    // "door1/", "hinge" is looked up as "door1/hinge" and then as "hinge"; scopes in between are
    // not tried, so from "a/b/" the key "a/x" is not found by "x".
    GameObject* ResolveObject(const std::string& id) const override {
        if (!scope.empty()) {
            if (auto it = ids.find(scope + id); it != ids.end()) return it->second;
        }
        auto it = ids.find(id);
        return it == ids.end() ? nullptr : it->second;
    }
    bool LeavesUnknownIds() const override { return checking; }
    void Defer(std::function<void()> fn) override { deferred.push_back({objectPath, component, field, scope, std::move(fn)}); }
    std::string Where() const {
        std::string where = file;
        if (!objectPath.empty()) where += ": object \"" + objectPath + "\"";
        if (!component.empty()) where += ", component " + component;
        if (!field.empty()) where += ", field \"" + field + "\"";
        return where;
    }
    [[noreturn]] void Fail(const std::string& message) const override {
        throw SceneError(Where() + ": " + message);
    }
    void RunDeferred() {
        // Restores the place and scope saved by Defer before each call, since ResolveObject needs
        // the scope and Fail the place. If a call throws, the clearing below is skipped, so
        // Where() in BuildAll still describes the failing entry.
        for (size_t i = 0; i < deferred.size(); ++i) {
            auto& d = deferred[i];
            objectPath = d.objectPath;
            component = d.component;
            field = d.field;
            scope = d.scope;
            d.fn();
        }
        deferred.clear();
        objectPath.clear();
        component.clear();
        field.clear();
        scope.clear();
    }
};

// BuildObject refuses a key that is not listed here, so a typo such as "postion" is an error
// instead of a silently ignored setting. "comment" is accepted and not read.
const std::vector<std::string> kObjectKeys = {"name", "id", "tag", "layer", "active", "position", "rotation",
                                              "scale", "components", "children", "prefab", "override", "comment"};

// The key must exist: indexing a const json with a missing key is undefined, so callers test
// contains() first. The field is set just on failure, which leaves the caller nothing to clear
// after success.
const json& TextKey(const json& j, const char* key, BuildContext& ctx) {
    const json& v = j[key];
    if (!v.is_string()) {
        ctx.field = key;
        ctx.Fail("expected a text, got " + detail::JsonTypeName(v));
    }
    return v;
}

void ReadTransform(GameObject& obj, const json& j, BuildContext& ctx) {
    // Returns false when the key is absent, and the caller then leaves that part of the transform
    // alone. The limits are inclusive: a position of 10000 passes and 10000.5 fails, on either
    // side of zero.
    auto readVec = [&](const char* key, float limit, glm::vec3& out) {
        if (!j.contains(key)) return false;
        ctx.field = key;
        detail::FieldCodec<glm::vec3>::Set(out, j[key], ctx);
        for (int i = 0; i < 3; ++i)
            if (std::abs(out[i]) > limit)
                ctx.Fail("expected values from -" + detail::NumberText(limit) + " to " +
                         detail::NumberText(limit) + ", got " + detail::NumberText(out[i]));
        ctx.field.clear();
        return true;
    };
    glm::vec3 v;
    if (readVec("position", SceneLoader::kMaxCoordinate, v)) obj.transform().SetLocalPosition(v);
    if (j.contains("rotation")) {
        glm::quat q;
        ctx.field = "rotation";
        detail::FieldCodec<glm::quat>::Set(q, j["rotation"], ctx);
        ctx.field.clear();
        obj.transform().SetLocalRotation(q);
    }
    if (readVec("scale", SceneLoader::kMaxScale, v)) obj.transform().SetLocalScale(v);
}

// Attaches the component first and then sets its fields one by one through the registered type
// info. A field the file does not mention keeps the value that make() gave it, and an unregistered
// type or field name ends the build.
void ReadComponent(GameObject& obj, const json& jc, BuildContext& ctx) {
    if (!jc.is_object()) ctx.Fail("a component must be an object with a \"type\"");
    if (!jc.contains("type") || !jc["type"].is_string()) ctx.Fail("a component needs a \"type\" text");
    std::string type = jc["type"].get<std::string>();
    const ComponentTypeInfo* info = ComponentRegistry::Find(type);
    if (!info) ctx.Fail("unknown component type \"" + type + "\"");
    ctx.component = type;
    Component* comp = obj.AttachComponent(info->make(), info->hooks);
    for (auto& [key, value] : jc.items()) {
        if (key == "type" || key == "comment") continue;
        ctx.field = key;
        // Handled ahead of the registered fields because the enabled state belongs to the
        // component itself, not to its type's field table.
        if (key == "enabled") {
            if (!value.is_boolean()) ctx.Fail("expected true or false, got " + detail::JsonTypeName(value));
            comp->SetEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* f = info->FindField(key);
        if (!f) ctx.Fail("unknown field of " + type);
        f->set(*comp, value, ctx);
    }
    ctx.field.clear();
    ctx.component.clear();
}

GameObject* BuildObject(const json& j, Transform* parent, BuildContext& ctx, const std::string& parentPath);

// Adds an instance's list ("children", "components") to the prefab node's list of that name.
void AppendList(json& node, const char* key, const json& more, BuildContext& ctx) {
    if (!more.is_array()) {
        ctx.field = key;
        ctx.Fail("expected a list, got " + detail::JsonTypeName(more));
    }
    // Indexing a missing key inserts null, which the next line turns into an empty list. Instance
    // entries therefore work on a prefab without such a list, and otherwise follow the prefab's
    // own entries.
    json& list = node[key];
    if (list.is_null()) list = json::array();
    if (!list.is_array()) {
        ctx.field = key;
        ctx.Fail("the prefab's \"" + std::string(key) + "\" is not a list");
    }
    for (auto& c : more) list.push_back(c);
}

// Applies an instance's overrides to a copy of the prefab's JSON.
void ApplyOverride(json& node, const json& patch, BuildContext& ctx) {
    if (!patch.is_object()) ctx.Fail("an override must be an object");
    for (auto& [key, value] : patch.items()) {
        if (key == "name" || key == "tag" || key == "layer" || key == "active" || key == "position" ||
            key == "rotation" || key == "scale" || key == "id") {
            // Replaces the whole value. Overrides run one after another on the same node, so a
            // child renamed here is found under its new name by the overrides that follow.
            node[key] = value;
        } else if (key == "children" || key == "components") {
            AppendList(node, key.c_str(), value, ctx);
        } else {
            // A component type: merge its fields into the first component of that type.
            if (!value.is_object()) ctx.Fail("override of component " + key + " must be an object of fields");
            bool found = false;
            if (node.contains("components") && node["components"].is_array()) {
                for (auto& c : node["components"]) {
                    if (c.is_object() && c.contains("type") && c["type"] == key) {
                        // A shallow merge: named fields are replaced entirely and the others keep
                        // the prefab's values. To add a second component of the same type, an
                        // entry goes in "components" instead, which appends.
                        for (auto& [f, fv] : value.items()) c[f] = fv;
                        found = true;
                        break;
                    }
                }
            }
            if (!found) ctx.Fail("override names component " + key + ", which the prefab object does not have");
        }
    }
}

// Finds a descendant by its names, "." or an empty path meaning the node itself. For "frame/hinge"
// it takes each child called "frame" in turn and searches it for "hinge", so siblings of the same
// name are tried until one fits. It sees raw JSON: a child that is itself a prefab instance shows
// just what its entry lists, not the contents of its prefab. Returns null when nothing matches.
json* FindNode(json& node, const std::string& path) {
    if (path.empty() || path == ".") return &node;
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    if (!node.contains("children") || !node["children"].is_array()) return nullptr;
    for (auto& c : node["children"]) {
        if (c.is_object() && c.contains("name") && c["name"] == head) {
            if (slash == std::string::npos) return &c;
            if (json* found = FindNode(c, path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

// Both checks come before the load, because loading a prefab builds it and would otherwise recurse
// without end on a cycle. With the limit at 16, sixteen prefabs may be loading at once and a
// seventeenth fails.
std::shared_ptr<Prefab> LoadPrefab(const std::string& rel, BuildContext& ctx) {
    ctx.field = "prefab";
    const auto& loading = PrefabsLoading();
    if (std::find(loading.begin(), loading.end(), rel) != loading.end())
        ctx.Fail("prefab cycle: " + ChainText(rel));
    if (loading.size() >= SceneLoader::kMaxPrefabNesting)
        ctx.Fail("prefabs nested deeper than " + std::to_string(SceneLoader::kMaxPrefabNesting) + ": " +
                 ChainText(rel));
    try {
        auto prefab = Assets::Load<Prefab>(rel);
        ctx.field.clear();
        return prefab;
    } catch (const SceneError& e) {
        // The prefab's own fault names the prefab; its outermost user adds where it was placed.
        if (ctx.checking) throw;
        throw SceneError(std::string(e.what()) + " (prefab placed by " + ctx.Where() + ")");
    } catch (const std::exception& e) {
        ctx.Fail(std::string("prefab ") + e.what());
    }
}

// Expands an instance by editing a copy of the prefab's JSON and handing it to BuildObject. The
// order decides which value wins: the prefab's own, then the instance's keys, then its added
// children and components, then its overrides, which can therefore also reach the added entries.
GameObject* BuildPrefabInstance(const json& j, Transform* parent, BuildContext& ctx,
                                const std::string& parentPath) {
    std::string rel = TextKey(j, "prefab", ctx).get<std::string>();
    std::string instanceId = j.contains("id") ? TextKey(j, "id", ctx).get<std::string>() : std::string();
    std::shared_ptr<Prefab> prefab = LoadPrefab(rel, ctx);
    // A copy, since the loaded prefab is shared and must not pick up one instance's changes.
    json node = prefab->json();
    for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
        if (j.contains(key)) node[key] = j[key];
    if (j.contains("children")) AppendList(node, "children", j["children"], ctx);
    if (j.contains("components")) AppendList(node, "components", j["components"], ctx);
    ctx.field.clear();
    if (j.contains("override")) {
        if (!j["override"].is_object()) ctx.Fail("\"override\" must map child paths to changes");
        for (auto& [path, patch] : j["override"].items()) {
            json* target = FindNode(node, path);
            if (!target) ctx.Fail("override names \"" + path + "\", which prefab " + rel + " does not have");
            ApplyOverride(*target, patch, ctx);
        }
    }
    // Ids inside the prefab are scoped by the instance's id so several instances can coexist.
    std::string saveScope = ctx.scope;
    // An instance "door1" inside scope "house/" gets "house/door1/". Without an id the number of
    // objects created so far stands in, for example "~3/"; each instance creates at least one
    // object, so two unnamed siblings get different prefixes.
    ctx.scope = instanceId.empty() ? saveScope + "~" + std::to_string(ctx.created.size()) + "/" : saveScope + instanceId + "/";
    // The root answers to the instance's id in the surrounding scope, registered after the build,
    // so the prefab's own root id must not be registered as well.
    node.erase("id");
    GameObject* root = BuildObject(node, parent, ctx, parentPath);
    if (!instanceId.empty()) ctx.ids[saveScope + instanceId] = root;
    ctx.scope = saveScope;
    return root;
}

// Builds one entry and, through recursion, its whole subtree. The path starts as the parent's, so
// that a fault found before the name is known is reported against the parent; afterwards it is the
// parent's path plus the name.
GameObject* BuildObject(const json& j, Transform* parent, BuildContext& ctx, const std::string& parentPath) {
    ctx.objectPath = parentPath;
    if (!j.is_object()) ctx.Fail("an object entry must be a JSON object");
    std::string name =
        j.contains("name") ? TextKey(j, "name", ctx).get<std::string>() : std::string("GameObject");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx.objectPath = path;
    for (auto& [key, value] : j.items()) {
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
            ctx.field = key;
            ctx.Fail("unknown object key");
        }
    }
    // Comes before an object is created, so an instance yields the prefab's root itself and no
    // extra wrapper. If the prefab's root is an instance too, the expanded node still has a
    // "prefab" key and passes through here again.
    if (j.contains("prefab")) return BuildPrefabInstance(j, parent, ctx, parentPath);

    GameObject* obj = Runtime::Get().CreateObject(name);
    ctx.created.push_back(obj);
    // Parenting comes before ReadTransform, which writes local values, so the file's position,
    // rotation and scale are relative to the parent.
    if (parent) obj->transform().SetParent(parent, false);
    if (j.contains("id")) {
        std::string id = ctx.scope + TextKey(j, "id", ctx).get<std::string>();
        // The check uses the scoped id, so two instances may both contain "hinge" while two in one
        // scope are refused. The message shows the id as written in the file.
        if (ctx.ids.count(id)) {
            ctx.field = "id";
            ctx.Fail("duplicate id \"" + j["id"].get<std::string>() + "\"");
        }
        ctx.ids[id] = obj;
        ctx.field.clear();
    }
    if (j.contains("tag")) {
        obj->tag = TextKey(j, "tag", ctx).get<std::string>();
        ctx.field.clear();
    }
    if (j.contains("layer")) {
        ctx.field = "layer";
        const json& l = j["layer"];
        // Kept in 64 bits until the range check: 4294967296 narrowed to a 32-bit int first would
        // turn into layer 0. Numbers with a fraction part, even 3.0, become -1 and are refused.
        int64_t layer = l.is_string() ? Layers::NameToLayer(l.get<std::string>())
                                      : (l.is_number_integer() ? l.get<int64_t>() : -1);
        if (layer < 0 || layer >= Layers::Count) ctx.Fail("unknown layer " + l.dump());
        obj->layer = static_cast<int>(layer);
        ctx.field.clear();
    }
    ReadTransform(*obj, j, ctx);
    if (j.contains("active")) {
        ctx.field = "active";
        if (!j["active"].is_boolean())
            ctx.Fail("expected true or false, got " + detail::JsonTypeName(j["active"]));
        obj->SetActive(j["active"].get<bool>());
        ctx.field.clear();
    }
    if (j.contains("components")) {
        if (!j["components"].is_array()) ctx.Fail("\"components\" must be a list");
        for (auto& jc : j["components"]) ReadComponent(*obj, jc, ctx);
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) ctx.Fail("\"children\" must be a list");
        // Children come after this object's own components and receive its path, so a fault
        // further down reads like "house/door/handle".
        for (auto& jc : j["children"]) BuildObject(jc, &obj->transform(), ctx, path);
    }
    ctx.objectPath = parentPath;
    return obj;
}

// Builds the whole list or nothing. Deferred field work runs after the last object, which lets a
// reference point to an object further down the file. The deferral is popped on success and on
// failure alike, since a missed pop would leave the runtime deferring.
std::vector<GameObject*> BuildAll(const json& scene, BuildContext& ctx) {
    Runtime& rt = Runtime::Get();
    rt.PushDeferActivation();
    auto discard = [&] {
        rt.PopDeferActivation();
        // Nothing of a bad file stays in the world; no hooks have run on it.
        for (auto it = ctx.created.rbegin(); it != ctx.created.rend(); ++it)
            if ((*it)->IsAlive() && !(*it)->transform().parent()) rt.DestroyNow(*it);
    };
    try {
        if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
            ctx.Fail("a scene needs an \"objects\" list");
        for (auto& j : scene["objects"]) BuildObject(j, nullptr, ctx, "");
        // Inside the try block on purpose: an unresolved reference found here discards the objects
        // just like a fault in the walk.
        ctx.RunDeferred();
    } catch (const SceneError&) {
        discard();
        throw;
    } catch (const std::exception& e) {
        // Whatever a component's field or the JSON library refuses still names file, object and field.
        std::string where = ctx.Where();
        discard();
        throw SceneError(where + ": " + e.what());
    }
    rt.PopDeferActivation();
    return ctx.created;
}

}  // namespace

std::vector<GameObject*> SceneLoader::BuildSceneJson(const json& scene, const std::string& fileLabel) {
    BuildContext ctx(fileLabel);
    return BuildAll(scene, ctx);
}

std::vector<GameObject*> SceneLoader::BuildScene(const std::string& assetsDir, const std::string& relPath) {
    return BuildSceneSource(JsonFile::Read(assetsDir + "/" + relPath, relPath), relPath);
}

// Takes the JSON by value so that the preprocessor's result can replace it. Other exceptions from
// the preprocessor are turned into a SceneError that starts with the file's path.
std::vector<GameObject*> SceneLoader::BuildSceneSource(json j, const std::string& relPath) {
    if (preprocessor) {
        try {
            j = preprocessor(j, relPath);
        } catch (const SceneError&) {
            throw;
        } catch (const std::exception& e) {
            throw SceneError(relPath + ": " + e.what());
        }
    }
    return BuildSceneJson(j, relPath);
}

void SceneLoader::SetPreprocessor(Preprocessor p) { preprocessor = p; }

// Wraps the prefab in a scene with a single object so that BuildAll can be reused. The pose is set
// before activation, so creation hooks already see the final parent, position and rotation; the
// scale stays the prefab's.
GameObject* Prefab::Instantiate(const glm::vec3& position, const glm::quat& rotation, Transform* parent) const {
    BuildContext ctx(path);
    nlohmann::json scene = {{"objects", nlohmann::json::array({data})}};
    auto objs = BuildAll(scene, ctx);
    GameObject* root = objs.front();
    if (parent) root->transform().SetParent(parent, false);
    root->transform().SetPositionAndRotation(position, rotation);
    Runtime::Get().ActivateObjects(objs);
    return root;
}

void SceneLoader::RegisterAssetLoaders() {
    Assets::RegisterLoader<Prefab>([](const std::string& full, const std::string& rel) {
        json j = JsonFile::Read(full, rel);
        if (!j.is_object()) throw SceneError(rel + ": a prefab must be one object");
        // Built once on its own, so that a fault of the prefab names the prefab rather than
        // each scene that places it, and a prefab that contains itself is found here.
        PrefabsLoading().push_back(rel);
        try {
            BuildContext ctx(rel, true);
            auto objs = BuildAll({{"objects", json::array({j})}}, ctx);
            // The trial objects were never activated and are thrown away; what is kept is the
            // JSON. Destroying the objects without a parent is enough, as the rest hang below
            // them.
            for (auto it = objs.rbegin(); it != objs.rend(); ++it)
                if ((*it)->IsAlive() && !(*it)->transform().parent()) Runtime::Get().DestroyNow(*it);
        } catch (...) {
            PrefabsLoading().pop_back();
            throw;
        }
        PrefabsLoading().pop_back();
        return std::make_shared<Prefab>(rel, std::move(j));
    });
}

// ---- Instantiate ---------------------------------------------------------------------------

namespace {

// Context for copying fields between live components. No ids are involved and the targets already
// exist, so ResolveObject finds nothing and Defer runs its work at once. MapCopied redirects a
// reference inside the copied tree to its copy and leaves one pointing outside as it is.
class CloneContext : public FieldContext {
public:
    std::unordered_map<const GameObject*, GameObject*> map;
    GameObject* ResolveObject(const std::string&) const override { return nullptr; }
    void Defer(std::function<void()> fn) override { fn(); }
    [[noreturn]] void Fail(const std::string& message) const override { throw SceneError("Instantiate: " + message); }
    GameObject* MapCopied(GameObject* original) const override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};

// Copies names, tags, layers, local transforms and active flags, but no components. Each pair is
// entered in the map, which Clone then uses to attach components and redirect references.
GameObject* CopyTree(const GameObject& src, Transform* parent, CloneContext& ctx, std::vector<GameObject*>& created) {
    GameObject* dst = Runtime::Get().CreateObject(src.name);
    created.push_back(dst);
    ctx.map[&src] = dst;
    dst->tag = src.tag;
    dst->layer = src.layer;
    if (parent) dst->transform().SetParent(parent, false);
    dst->transform().SetLocalPosition(src.transform().localPosition());
    dst->transform().SetLocalRotation(src.transform().localRotation());
    dst->transform().SetLocalScale(src.transform().localScale());
    dst->SetActive(src.activeSelf());
    for (Transform* c : src.transform().Children()) CopyTree(c->gameObject(), &dst->transform(), ctx, created);
    return dst;
}

}  // namespace

// Works in three passes: objects, then components, then field values. A field may refer to any
// object or component in the tree, so values wait until all of them exist. Activation comes last,
// once the copy hangs under its parent.
GameObject* SceneLoader::Clone(const GameObject& original, Transform* parent) {
    Runtime& rt = Runtime::Get();
    CloneContext ctx;
    std::vector<GameObject*> created;
    rt.PushDeferActivation();
    GameObject* root = CopyTree(original, nullptr, ctx, created);
    // Components after the whole tree exists, so references inside the copy map onto the copy.
    for (auto& [src, dst] : ctx.map) {
        for (auto& c : src->Components()) {
            const ComponentTypeInfo* info = ComponentRegistry::Find(c->TypeName());
            if (!info) {
                Log::Error("Instantiate: component without registration skipped on " + src->name);
                continue;
            }
            Component* copy = dst->AttachComponent(info->make(), info->hooks);
            copy->SetEnabled(c->enabled());
        }
    }
    for (auto& [src, dst] : ctx.map) {
        const auto& sc = src->Components();
        size_t k = 0;
        for (auto& c : sc) {
            const ComponentTypeInfo* info = ComponentRegistry::Find(c->TypeName());
            if (!info) continue;
            // k counts just the registered components, because the pass above attached no copy for
            // the others. With A, an unregistered one and B on the source, A pairs with copy 0 and
            // B with copy 1, so both passes must skip by the same test.
            Component* copy = dst->Components()[k++].get();
            for (auto& f : info->fields) f.copy(*c, *copy, ctx);
        }
    }
    rt.PopDeferActivation();
    if (parent) root->transform().SetParent(parent, false);
    rt.ActivateObjects(created);
    return root;
}

}  // namespace qm
