#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AssetRegistry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Color.h"

namespace engine {

class LayoutBuilder;

// An authored subtree that can be created any number of times (a sailing ship, a list entry).
class Template {
public:
    Template(LayoutBuilder& builder, const nlohmann::json& node, std::string name)
        : builder_(&builder), node_(&node), name_(std::move(name)) {}
    // Builds a new instance under parent; its components are awake and enabled on return.
    GameObject& Instantiate(GameObject& parent) const;
    [[nodiscard]] const std::string& name() const { return name_; }

private:
    LayoutBuilder* builder_;
    const nlohmann::json* node_;
    std::string name_;
};

// A layout or asset problem: names the file, the object path and the field.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The authored fields of one component, with references resolved against the scene.
// Object paths starting with "/" are absolute (from the scene root); others are relative to the
// component's own object, where ".." steps up to the parent.
class Fields {
public:
    Fields(LayoutBuilder& builder, GameObject& self, const nlohmann::json& data, std::string where,
           std::vector<GameObject*> stagedRoots = {})
        : builder_(builder), self_(self), data_(data), where_(std::move(where)), stagedRoots_(std::move(stagedRoots)) {}

    [[nodiscard]] bool Has(const std::string& field) const { return data_.contains(field); }
    [[nodiscard]] int Int(const std::string& field) const;
    [[nodiscard]] int Int(const std::string& field, int fallback) const;
    [[nodiscard]] float Float(const std::string& field) const;
    [[nodiscard]] float Float(const std::string& field, float fallback) const;
    [[nodiscard]] double Double(const std::string& field) const;
    [[nodiscard]] double Double(const std::string& field, double fallback) const;
    [[nodiscard]] bool Bool(const std::string& field, bool fallback) const;
    [[nodiscard]] std::string String(const std::string& field) const;
    [[nodiscard]] std::string String(const std::string& field, std::string fallback) const;
    [[nodiscard]] Color ColorValue(const std::string& field, Color fallback) const;
    [[nodiscard]] const nlohmann::json& Raw(const std::string& field) const;

    // A required object reference; a missing path stops start-up naming it.
    [[nodiscard]] GameObject& Object(const std::string& field) const;
    [[nodiscard]] GameObject* OptionalObject(const std::string& field) const;
    template <class T>
    [[nodiscard]] T& Component(const std::string& field) const {
        GameObject& o = Object(field);
        if (T* c = o.GetComponent<T>()) return *c;
        throw Fail(field, "object '" + o.path() + "' has no " + TypeName<T>());
    }
    template <class T>
    [[nodiscard]] T* OptionalComponent(const std::string& field) const {
        GameObject* o = OptionalObject(field);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Every object named in an array field.
    [[nodiscard]] std::vector<GameObject*> Objects(const std::string& field) const;
    template <class T>
    [[nodiscard]] std::vector<T*> Components(const std::string& field) const {
        std::vector<T*> out;
        for (GameObject* o : Objects(field)) {
            T* c = o->GetComponent<T>();
            if (!c) throw Fail(field, "object '" + o->path() + "' has no " + TypeName<T>());
            out.push_back(c);
        }
        return out;
    }
    template <class T>
    [[nodiscard]] T& Asset(const std::string& field) const {
        std::string name = String(field);
        if (T* a = AssetRegistry::Current().Find<T>(name)) return *a;
        throw Fail(field, "no asset named '" + name + "'");
    }
    template <class T>
    [[nodiscard]] T* OptionalAsset(const std::string& field) const {
        if (!Has(field) || Raw(field).is_null()) return nullptr;
        return &Asset<T>(field);
    }
    template <class T>
    [[nodiscard]] std::vector<T*> Assets(const std::string& field) const {
        std::vector<T*> out;
        for (const auto& name : Raw(field)) {
            T* a = AssetRegistry::Current().Find<T>(name.get<std::string>());
            if (!a) throw Fail(field, "no asset named '" + name.get<std::string>() + "'");
            out.push_back(a);
        }
        return out;
    }
    [[nodiscard]] Template TemplateRef(const std::string& field) const;

    [[nodiscard]] GameObject& self() const { return self_; }
    [[nodiscard]] LayoutError Fail(const std::string& field, const std::string& problem) const;

private:
    template <class T>
    static std::string TypeName() {
        return typeid(T).name();
    }
    LayoutBuilder& builder_;
    GameObject& self_;
    const nlohmann::json& data_;
    std::string where_;
    std::vector<GameObject*> stagedRoots_;  // trees being built, not yet in the scene
};

// Builds scene objects from layout data: {"name", "active", "rect", "components", "children"}.
// Components are created for the whole tree first and their fields bound afterwards, so a field
// may refer to any object or component of the tree; only then does the tree come to life.
class LayoutBuilder {
public:
    using Create = std::function<Component&(GameObject&)>;
    using Bind = std::function<void(Component&, const Fields&)>;

    explicit LayoutBuilder(Scene& scene) : scene_(scene) {}

    template <class T>
    void Register(const std::string& type, std::function<void(T&, const Fields&)> bind) {
        types_[type] = {[](GameObject& o) -> Component& { return o.AddComponent<T>(); },
                        [bind](Component& c, const Fields& f) { bind(static_cast<T&>(c), f); }};
    }
    [[nodiscard]] bool Knows(const std::string& type) const { return types_.count(type) > 0; }

    // Loads a layout file: {"templates": {name: node}, "objects": [node ...]}; templates are kept
    // for later instantiation, objects are built under parent (the scene root when null).
    void LoadFile(const std::filesystem::path& file, GameObject* parent = nullptr);
    // Loads several layout files as one build: a field may refer to an object of any of them,
    // and every tree comes to life only once all are bound, in file order.
    void LoadFiles(const std::vector<std::filesystem::path>& files);
    // Builds one node (and its subtree) under parent and brings it to life.
    GameObject& Build(const nlohmann::json& node, GameObject& parent, const std::string& source);
    [[nodiscard]] Template FindTemplate(const std::string& name) const;
    // Builds every template once and throws the instance away before it comes to life, so a
    // fault in one (an unknown component type, a reference to nothing) stops start-up instead of
    // surfacing the first time the game makes one, in the middle of loading a save. A template's
    // references are resolved within itself, or from the scene root for absolute paths.
    void CheckTemplates();
    // Runs on every built tree after its fields are bound and before it comes to life (the
    // scene's event wiring hooks in here, so template instances get their listeners too).
    void OnStaged(std::function<void(GameObject& stagedRoot)> hook) { onStaged_.push_back(std::move(hook)); }
    [[nodiscard]] Scene& scene() const { return scene_; }

private:
    struct Entry {
        Create create;
        Bind bind;
    };
    struct Pending {
        Component* component;
        GameObject* object;
        const nlohmann::json* data;
        std::string where;
        const Entry* entry;
    };
    std::unique_ptr<GameObject> Stage(const nlohmann::json& node, const std::string& source,
                                      std::vector<Pending>& pending, const std::string& parentPath);
    const nlohmann::json& Parse(const std::filesystem::path& file);
    void BindAndCommit(std::vector<std::unique_ptr<GameObject>> trees, std::vector<Pending>& pending,
                       GameObject& parent);

    Scene& scene_;
    std::vector<std::function<void(GameObject&)>> onStaged_;
    std::map<std::string, Entry> types_;
    std::vector<std::unique_ptr<nlohmann::json>> documents_;  // keep template nodes alive
    std::map<std::string, std::pair<const nlohmann::json*, std::string>> templates_;
};

// Reads "rect" of a layout node into a transform (shared by the builder and tests).
void ReadRect(const nlohmann::json& rect, RectTransform& out);
// "#rrggbb" or "#rrggbbaa".
Color ParseColor(const std::string& text);

}  // namespace engine
