/*
 * Builds scene objects from json layout files. Parse keeps each document and indexes its
 * templates, Stage creates the object tree and its components outside the running scene, and
 * binding then fills the components through Fields, which resolves values, object paths and
 * templates. Commit comes last, after all binding and hooks. The pending list links the steps: it
 * records which component is to be bound from which json node, and those nodes stay valid because
 * the builder owns the documents.
 */
#include "engine/Layout.h"

#include <fstream>

namespace engine {

using nlohmann::json;

namespace {
Vec2 vec(const json& j) {
    if (!j.is_array() || j.size() != 2) throw std::invalid_argument("expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}
}  // namespace

// Keys that are absent leave out's values alone. The order decides conflicts: anchorMin and
// anchorMax refine anchor, and a true stretch overrides all three. An explicit size survives
// stretching as the sizeDelta, otherwise it becomes zero.
void ReadRect(const json& r, RectTransform& out) {
    if (r.contains("anchor")) out.anchorMin = out.anchorMax = vec(r["anchor"]);
    if (r.contains("anchorMin")) out.anchorMin = vec(r["anchorMin"]);
    if (r.contains("anchorMax")) out.anchorMax = vec(r["anchorMax"]);
    if (r.contains("pivot")) out.pivot = vec(r["pivot"]);
    if (r.contains("pos")) out.anchoredPosition = vec(r["pos"]);
    if (r.contains("size")) out.sizeDelta = vec(r["size"]);
    if (r.contains("scale")) out.localScale = vec(r["scale"]);
    if (r.contains("stretch") && r["stretch"].get<bool>()) {
        out.anchorMin = {0, 0};
        out.anchorMax = {1, 1};
        if (!r.contains("size")) out.sizeDelta = {0, 0};
    }
}

Color ParseColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) throw std::invalid_argument("colour '" + text + "' is not #rrggbb[aa]");
    if (text[0] != '#') throw std::invalid_argument("colour '" + text + "' is not #rrggbb[aa]");
    // Reads two hex digits at the given position. "#ff8000" gives 255, 128 and 0, so about 1.0,
    // 0.502 and 0.0, and the alpha is 1 as there are only seven characters.
    auto channel = [&](std::size_t at) {
        std::size_t used = 0;
        int v = std::stoi(text.substr(at, 2), &used, 16);
        // stoi stops quietly at the first character it cannot use: for "f?" it returns 15 with
        // used at 1, which this test turns into an error.
        if (used != 2) throw std::invalid_argument("colour '" + text + "' is not #rrggbb[aa]");
        return static_cast<float>(v) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

// Returns the error instead of throwing it, so that callers write "throw Fail(...)" and the
// compiler sees that the path ends there.
LayoutError Fields::Fail(const std::string& field, const std::string& problem) const {
    return LayoutError(where_ + ": field '" + field + "': " + problem);
}

const json& Fields::Raw(const std::string& field) const {
    if (!data_.contains(field)) throw Fail(field, "missing");
    return data_.at(field);
}

// Each use defines two overloads: a required getter, and one that gives the fallback for an absent
// field but still throws on a wrong type. Check is an expression over v, the raw json value.
#define BRONTAVO_FIELD_GETTER(Name, Type, Check)                                         \
    Type Fields::Name(const std::string& field) const {                                  \
        const json& v = Raw(field);                                                      \
        if (!(Check)) throw Fail(field, "expected " #Type ", got " + v.dump());          \
        return v.get<Type>();                                                            \
    }                                                                                    \
    Type Fields::Name(const std::string& field, Type fallback) const {                   \
        return Has(field) ? Name(field) : fallback;                                      \
    }
// Float and Double also take whole numbers, while Int refuses 1.0 because json stores it as
// floating point.
BRONTAVO_FIELD_GETTER(Int, int, v.is_number_integer())
BRONTAVO_FIELD_GETTER(Float, float, v.is_number())
BRONTAVO_FIELD_GETTER(Double, double, v.is_number())
BRONTAVO_FIELD_GETTER(String, std::string, v.is_string())
#undef BRONTAVO_FIELD_GETTER

bool Fields::Bool(const std::string& field, bool fallback) const {
    if (!Has(field)) return fallback;
    const json& v = Raw(field);
    if (!v.is_boolean()) throw Fail(field, "expected bool, got " + v.dump());
    return v.get<bool>();
}

Color Fields::ColorValue(const std::string& field, Color fallback) const {
    if (!Has(field)) return fallback;
    // ParseColor knows only the text, so its error is rethrown with the place and the field added.
    try {
        return ParseColor(String(field));
    } catch (const std::invalid_argument& e) {
        throw Fail(field, e.what());
    }
}

// Absent and null both mean no object. A path that is given but leads nowhere still throws.
GameObject* Fields::OptionalObject(const std::string& field) const {
    if (!Has(field) || Raw(field).is_null()) return nullptr;
    return &Object(field);
}

// A leading "/" starts at the top of the scene, anything else at the object being bound. From
// "Panel/Button", the path "../Title" gives "Panel/Title", and an empty path gives the object
// itself.
GameObject& Fields::Object(const std::string& field) const {
    std::string path = String(field);
    GameObject* found = nullptr;
    if (path.rfind('/', 0) == 0) {
        std::string rest = path.substr(1);
        auto slash = rest.find('/');
        std::string head = rest.substr(0, slash);
        // Staged trees are searched first because they are not yet among the scene root's
        // children. Only the first root of that name is tried; if the rest of the path is not in
        // it, the live scene is searched.
        for (GameObject* root : stagedRoots_)
            if (root->name() == head) {
                found = slash == std::string::npos ? root : root->Find(rest.substr(slash + 1));
                break;
            }
        if (!found) found = builder_.scene().root().Find(rest);
    } else {
        found = &self_;
        std::string_view rest = path;
        // ".." above the topmost object sets found to null, which ends the walk and leads to the
        // error below.
        while (found && !rest.empty()) {
            auto slash = rest.find('/');
            std::string_view head = rest.substr(0, slash);
            if (head == "..")
                found = found->parent();
            else if (!head.empty() && head != ".")
                found = found->Child(head);
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
    }
    if (!found) throw Fail(field, "no object at path '" + path + "'");
    return *found;
}

std::vector<GameObject*> Fields::Objects(const std::string& field) const {
    const json& list = Raw(field);
    if (!list.is_array()) throw Fail(field, "expected a list of paths");
    std::vector<GameObject*> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Each path is wrapped in a small object so that Object can resolve it by the same rules
        // as a single reference. The field's name goes into the place text, since the inner field
        // is just "item".
        json one = {{"item", list[i]}};
        Fields single(builder_, self_, one, where_ + "[" + field + "]", stagedRoots_);
        out.push_back(&single.Object("item"));
    }
    return out;
}

Template Fields::TemplateRef(const std::string& field) const {
    std::string name = String(field);
    try {
        return builder_.FindTemplate(name);
    } catch (const LayoutError&) {
        throw Fail(field, "no template named '" + name + "'");
    }
}

GameObject& Template::Instantiate(GameObject& parent) const { return builder_->Build(*node_, parent, name_); }

Template LayoutBuilder::FindTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    if (it == templates_.end()) throw LayoutError("no template named '" + name + "'");
    // The lookup is const, but a Template needs a mutable builder because instantiating it builds
    // objects.
    return Template(const_cast<LayoutBuilder&>(*this), *it->second.first, it->second.second);
}

// Stages and binds each template once as a trial, so a bad type or reference shows up before
// anything instantiates it. The tree is never committed and is dropped at the end of each round.
void LayoutBuilder::CheckTemplates() {
    for (const auto& [name, entry] : templates_) {
        std::vector<Pending> pending;
        std::unique_ptr<GameObject> tree = Stage(*entry.first, entry.second, pending, "");
        Scene::SetStagedParent(*tree, scene_.root());
        for (auto& p : pending) {
            Fields fields(*this, *p.object, *p.data, p.where, {tree.get()});
            p.entry->bind(*p.component, fields);
        }
    }
}

const json& LayoutBuilder::Parse(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw LayoutError(file.string() + ": cannot open layout");
    // Held on the heap because templates_ and pending entries point into the document, which must
    // not move when documents_ grows.
    auto doc = std::make_unique<json>();
    try {
        *doc = json::parse(in);
    } catch (const json::parse_error& e) {
        throw LayoutError(file.string() + ": " + e.what());
    }
    const json& d = *doc;
    documents_.push_back(std::move(doc));
    std::string source = file.filename().string();
    // The name is the key, so a later template replaces an earlier one of the same name, across
    // files too.
    if (d.contains("templates"))
        for (auto& [name, node] : d["templates"].items()) templates_[name] = {&node, source + ":" + name};
    return d;
}

void LayoutBuilder::LoadFile(const std::filesystem::path& file, GameObject* parent) {
    if (parent) {
        // Under a given parent each object is staged, bound and committed by itself, so it cannot
        // refer to one listed after it. Without a parent, LoadFiles binds all objects together.
        const json& d = Parse(file);
        if (d.contains("objects"))
            for (const auto& node : d["objects"]) Build(node, *parent, file.filename().string());
        return;
    }
    LoadFiles({file});
}

void LayoutBuilder::LoadFiles(const std::vector<std::filesystem::path>& files) {
    std::vector<const json*> docs;
    // All files are parsed before anything is staged, so a component may use a template from any
    // of them, whatever their order.
    for (const auto& file : files) docs.push_back(&Parse(file));
    std::vector<Pending> pending;
    std::vector<std::unique_ptr<GameObject>> trees;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!docs[i]->contains("objects")) continue;
        for (const auto& node : (*docs[i])["objects"])
            trees.push_back(Stage(node, files[i].filename().string(), pending, ""));
    }
    BindAndCommit(std::move(trees), pending, scene_.root());
}

GameObject& LayoutBuilder::Build(const json& node, GameObject& parent, const std::string& source) {
    std::vector<Pending> pending;
    std::vector<std::unique_ptr<GameObject>> trees;
    trees.push_back(Stage(node, source, pending, ""));
    // Taken before the tree is moved away; ownership changes hands but the object keeps its
    // address.
    GameObject* built = trees.front().get();
    BindAndCommit(std::move(trees), pending, parent);
    return *built;
}

void LayoutBuilder::BindAndCommit(std::vector<std::unique_ptr<GameObject>> trees, std::vector<Pending>& pending,
                                  GameObject& parent) {
    std::vector<GameObject*> roots;
    for (auto& t : trees) {
        // The parent is set before binding so that ".." works from the top object of a tree.
        Scene::SetStagedParent(*t, parent);
        roots.push_back(t.get());
    }
    // Binding waits until every tree is staged, so a reference may point to an object that comes
    // later in the files.
    for (auto& p : pending) {
        Fields fields(*this, *p.object, *p.data, p.where, roots);
        p.entry->bind(*p.component, fields);
    }
    for (GameObject* root : roots)
        for (auto& hook : onStaged_) hook(*root);
    // An exception in binding or a hook leaves before this loop, and the trees are then freed
    // without having been committed.
    for (auto& t : trees) scene_.Commit(std::move(t), &parent);
}

// Works depth first, adding an object's own components to pending before those of its children.
// The path grows with each level and serves only the error messages.
std::unique_ptr<GameObject> LayoutBuilder::Stage(const json& node, const std::string& source,
                                                 std::vector<Pending>& pending, const std::string& parentPath) {
    if (!node.contains("name") || !node["name"].is_string())
        throw LayoutError(source + ": an object under '" + parentPath + "' has no name");
    std::string name = node["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string where = source + ": " + path;
    auto object = scene_.Stage(name);
    // Catches json type errors as well as those of ReadRect, so either kind is reported with the
    // object's path.
    try {
        if (node.contains("rect")) ReadRect(node["rect"], object->rect);
        if (node.contains("active")) object->SetActive(node["active"].get<bool>());
    } catch (const std::exception& e) {
        throw LayoutError(where + ": rect/active: " + e.what());
    }
    if (node.contains("components"))
        for (const auto& c : node["components"]) {
            std::string type = c.value("type", "");
            auto it = types_.find(type);
            if (it == types_.end()) throw LayoutError(where + ": field 'type': unknown component type '" + type + "'");
            Component& component = it->second.create(*object);
            pending.push_back({&component, object.get(), &c, where + " (" + type + ")", &it->second});
        }
    if (node.contains("children"))
        for (const auto& child : node["children"])
            Scene::AdoptStaged(*object, Stage(child, source, pending, path));
    return object;
}

}  // namespace engine
