/*
 * Builds scenes from small JSON layouts and checks how references are resolved, how templates
 * become objects and what the errors say. A test component records its bound fields and what it
 * saw when it woke, which makes the order of binding and waking observable. The tests write files
 * to a temporary directory, load them through the builder and look the results up by path in the
 * scene. Templates are tested twice, once by making instances and once by the check that builds
 * them ahead of use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Layout.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::LayoutBuilder;
using engine::LayoutError;

// A component that points at another object and a text, the way game components do.
struct Pointer : engine::Component {
    GameObject* target = nullptr;
    engine::Text* label = nullptr;
    std::optional<engine::Template> spawn;
    // Stays -1 until Awake has run, then holds 0 without a target and 1 with one, so a component
    // that never woke differs from one that woke too early.
    int awokeWithTarget = -1;
    void Awake() override { awokeWithTarget = target != nullptr; }
};

class LayoutBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        builder.Register<engine::Text>("Text", [](engine::Text& t, const engine::Fields& f) { t.text = f.String("text", ""); });
        builder.Register<Pointer>("Pointer", [](Pointer& p, const engine::Fields& f) {
            // The target is required and a layout without it is an error, while the label and the
            // template may be left out.
            p.target = &f.Object("target");
            p.label = f.OptionalComponent<engine::Text>("label");
            if (f.Has("spawn")) p.spawn = f.TemplateRef("spawn");
        });
        dir = std::filesystem::temp_directory_path() / ("brontavo-layout-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        engine::Scene::SetCurrent(nullptr);
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes the file at the end of this statement, so the returned path
        // is ready to load. An existing file of that name is replaced.
        std::ofstream(dir / name) << text;
        return dir / name;
    }

    engine::Scene scene;
    // Refers to the scene, which therefore has to be declared first.
    LayoutBuilder builder{scene};
    std::filesystem::path dir;
};

TEST_F(LayoutBuilderTest, FieldsResolveAcrossFilesBeforeAnyoneWakes) {
    auto a = Write("a.json", R"({"objects": [{"name": "Ship", "components": [
        {"type": "Pointer", "target": "/Dock/Label", "label": "/Dock/Label"}]}]})");
    auto b = Write("b.json", R"({"objects": [{"name": "Dock", "children": [
        {"name": "Label", "components": [{"type": "Text", "text": "Small Dock"}]}]}]})");
    // The first file points to an object of the second, so both go into one call; the references
    // can only be resolved once the objects of both files exist.
    builder.LoadFiles({a, b});
    auto* pointer = scene.Find("Ship")->GetComponent<Pointer>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->target, scene.Find("Dock/Label"));
    EXPECT_EQ(pointer->label->text, "Small Dock");
    EXPECT_EQ(pointer->awokeWithTarget, 1) << "fields are bound before Awake";
}

TEST_F(LayoutBuilderTest, RelativePathsAndTemplatesBuildLiveInstances) {
    // The two relative forms are both used: '.' is the object that carries the component, and '..'
    // its parent. In a template the parent is unknown until an instance is made.
    auto file = Write("t.json", R"({"templates": {"Boat": {"name": "Boat", "components": [
        {"type": "Pointer", "target": ".."}]}},
        "objects": [{"name": "Point", "components": [{"type": "Pointer", "target": ".", "spawn": "Boat"}]}]})");
    builder.LoadFile(file);
    auto& point = *scene.Find("Point");
    auto* spawner = point.GetComponent<Pointer>();
    // Dereferencing an empty optional is undefined, so the test stops here if the template was not
    // bound.
    ASSERT_TRUE(spawner->spawn.has_value());
    GameObject& boat = spawner->spawn->Instantiate(point);
    EXPECT_EQ(boat.parent(), &point);
    EXPECT_EQ(boat.GetComponent<Pointer>()->target, &point) << "'..' is the instance's parent";
    EXPECT_EQ(boat.GetComponent<Pointer>()->awokeWithTarget, 1);
    // The first boat is still alive, so an equal address would mean that the same object was
    // handed out again.
    EXPECT_EQ(&spawner->spawn->Instantiate(point) == &boat, false) << "every instance is new";
}

TEST_F(LayoutBuilderTest, AuthoringMistakesNameFileObjectAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The messages are compared whole, so a change of wording in the builder has to be repeated
    // here. A fault within a component names its type in brackets; an unknown type or a missing
    // name is reported without one.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Pointer", "target": "/Nowhere"}]}]})",
         "bad.json: A (Pointer): field 'target': no object at path '/Nowhere'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pointer"}]}]})",
         "bad.json: A (Pointer): field 'target': missing"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Sail"}]}]})",
         "bad.json: A: field 'type': unknown component type 'Sail'"},
        {R"({"objects": [{"name": "A", "children": [{"components": []}]}]})", "bad.json: an object under 'A' has no name"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pointer", "target": ".", "spawn": "Raft"}]}]})",
         "bad.json: A (Pointer): field 'spawn': no template named 'Raft'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Text", "text": 5}]}]})",
         "bad.json: A (Text): field 'text': expected std::string, got 5"},
    };
    for (const auto& c : cases) {
        // The same name is reused and overwritten for each case, which lets the expected messages
        // start with a fixed file name.
        auto file = Write("bad.json", c.json);
        try {
            builder.LoadFile(file);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const LayoutError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(scene.Find("A"), nullptr) << "a failed build adds nothing to the scene";
    }
    // Cut off in the middle of the list: a syntax error must arrive as the same exception type as
    // an authoring mistake.
    auto broken = Write("broken.json", "{\"objects\": [");
    EXPECT_THROW(builder.LoadFile(broken), LayoutError);
}

}  // namespace

namespace {

// Templates are only built when the game makes an instance (a ship docking while a save loads),
// so the start-up check builds each one once, to find their faults before any save is touched.
TEST_F(LayoutBuilderTest, CheckTemplatesFindsFaultsInTemplatesNobodyMadeYet) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"templates": {"Raft": {"name": "Raft", "components": [{"type": "Pointer", "target": "Mast"}]}}})",
         "bad.json:Raft: Raft (Pointer): field 'target': no object at path 'Mast'"},
        {R"({"templates": {"Raft": {"name": "Raft", "children": [{"name": "Mast", "components": [{"type": "Oar"}]}]}}})",
         "bad.json:Raft: Raft/Mast: field 'type': unknown component type 'Oar'"},
    };
    for (const auto& c : cases) {
        // A new scene and builder for each case, since every case defines a template of the same
        // name and the earlier faulty one must not be checked again.
        engine::Scene fresh;
        engine::Scene::SetCurrent(&fresh);
        LayoutBuilder check{fresh};
        check.Register<Pointer>("Pointer", [](Pointer& p, const engine::Fields& f) { p.target = &f.Object("target"); });
        // Stands outside the try block because loading has to succeed: the faults lie in
        // templates, which are not built at this point.
        check.LoadFile(Write("bad.json", c.json));
        try {
            check.CheckTemplates();
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const LayoutError& e) {
            // The prefix names the file and the template, and the path after it leads to the
            // faulty object inside the template, such as Raft/Mast.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(fresh.Find("Raft"), nullptr) << "the check adds nothing to the scene";
    }
    // The scenes of the cases are gone by now, so the fixture's own scene is made current again.
    engine::Scene::SetCurrent(&scene);
}

TEST_F(LayoutBuilderTest, CheckTemplatesLeavesNothingAliveBehind) {
    // The '..' target needs a parent to resolve, so the check has to build the template beneath
    // some object and then remove what it made.
    builder.LoadFile(Write("ok.json", R"({"templates": {"Raft": {"name": "Raft", "components": [
        {"type": "Pointer", "target": ".."}], "children": [{"name": "Mast"}]}}})"));
    builder.CheckTemplates();
    EXPECT_EQ(scene.Find("Raft"), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Pointer>(), nullptr);
}

}  // namespace
