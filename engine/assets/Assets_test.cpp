/*
 * Tests the asset store against real files in a temporary content folder that is made anew for
 * each test. The components and records at the top exist to be filled from JSON: between them they
 * cover the field kinds, hints, inheritance and injection that the tests look at. A test writes
 * its files, loads them through an Assets and checks the objects, the exceptions or the captured
 * log lines. Since a store keeps the template JSON it has parsed, tests that rewrite a file under
 * the same key make a fresh Assets for it.
 */
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/assets/ConfigAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerComponent.h"
#include "engine/di/Uses.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"

namespace engine::assets_test {

namespace fs = std::filesystem;

enum class Mode { Slow, Fast };
// Gives the enumerators the names they have in JSON. "Fast" is read as Mode::Fast, while a name
// outside the list, such as "Warp", makes the load fail.
ENGINE_ENUM_NAMES(Mode, Slow, Fast);

struct Greeting {
    std::string text = "hello";
};

// Mover and Spinner hold references to each other, so one of them has to be declared ahead.
class Spinner;

// Holds one field of each kind that the templates below fill: number, enum, list, layer mask,
// vector, references to objects and components, a reference to another template, an asset key and
// a list of references. The initial values matter, because the tests read them back for fields
// that were not loaded, such as a speed of 1.
class Mover : public Component {
    ENGINE_COMPONENT(Mover)
public:
    float _speed = 1;
    Mode _mode = Mode::Slow;
    std::vector<int> _steps;
    LayerMask _mask;
    Vector3 _offset;
    Ref<GameObject> _target;
    Ref<Spinner> _spinner;
    Ref<Transform> _head;
    Ref<GameObject> _prefab;
    AssetReference _sound;
    std::vector<Ref<Component>> _all;
    ENGINE_FIELDS(Mover);
};

// The member name is also the JSON key, underscore and case included. A field that is not visited
// here cannot be set by a template, and its key would be reported as unknown.
void Mover::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_speed));
    v(ENGINE_FIELD(_mode));
    v(ENGINE_FIELD(_steps));
    v(ENGINE_FIELD(_mask));
    v(ENGINE_FIELD(_offset));
    v(ENGINE_FIELD(_target));
    v(ENGINE_FIELD(_spinner));
    v(ENGINE_FIELD(_head));
    v(ENGINE_FIELD(_prefab));
    v(ENGINE_FIELD(_sound));
    v(ENGINE_FIELD(_all));
}

class Spinner : public Component {
    ENGINE_COMPONENT(Spinner)
public:
    int _turns = 0;
    // Points back at a Mover deeper in the same template, which lets the tests check that copies
    // refer to their own parts.
    Ref<Mover> _owner;
    ENGINE_FIELDS(Spinner);
};

void Spinner::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_turns));
    v(ENGINE_FIELD(_owner));
}

// Its fields come after Mover's, which it cannot lose: there is no base call to forget.
class FastMover : public Mover {
    ENGINE_COMPONENT(FastMover)
public:
    float _boost = 0;
    ENGINE_FIELDS(FastMover);
};
// The tests rely on the macro having found the base class by itself: the visitor below names just
// _boost, and the fields of Mover come through this parent type.
static_assert(std::is_same_v<FastMover::EngineFieldsParent, Mover>);

void FastMover::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_boost));
}

// Its fields carry hints. Breaking a hint gives a warning and the template still loads, unlike a
// value of the wrong type, which throws.
class Gauge : public Component {
    ENGINE_COMPONENT(Gauge)
public:
    Ref<Transform> _needle;
    float _level = 0;
    int _marks = 5;
    ENGINE_FIELDS(Gauge);
};

void Gauge::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_needle), Required);
    v(ENGINE_FIELD(_level), Range(0, 1));
    // The default of 5 lies within the range, so a template that leaves _marks out gets no warning
    // for it.
    v(ENGINE_FIELD(_marks), Range(1, 10));
}

class Greeter : public engine::Uses<Greeting>, public Component {
    ENGINE_COMPONENT(Greeter)
public:
    // Takes the dependency out of the container during injection. Awake then records whether that
    // had already happened, which makes the order of the two observable from a test.
    void Construct() { _greeting = Get<Greeting>(); }
    void Awake() override { injectedBeforeAwake = _greeting != nullptr; }
    void Start() override { started = true; }
    std::shared_ptr<Greeting> _greeting;
    bool injectedBeforeAwake = false;
    bool started = false;
};

// An installer on a template root: the instance gets a container of its own.
class GreetingInstaller : public InstallerComponent {
    ENGINE_COMPONENT(GreetingInstaller)
public:
    std::string _text;
    ENGINE_FIELDS(GreetingInstaller);
    void InstallBindings(DiContainer& container) override {
        // A new object for each container, so two instances of one template end up with different
        // greetings even though the text is the same. The text comes from the template's _text
        // field, so the fields must be filled before the bindings are installed.
        auto greeting = std::make_shared<Greeting>();
        greeting->text = _text;
        container.BindInstance(greeting);
    }
};

void GreetingInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_text));
}

// The type name is also the file name: LoadConfig<TestConfig> reads configs/TestConfig.json. A key
// missing from the file leaves the member's initial value, which is why 3 retries shows up in
// several tests as the sign of an untouched default.
struct TestConfig {
    ENGINE_TYPE_NAME(TestConfig)
    std::string serverUrl;
    int retries = 3;
    Mode mode = Mode::Slow;
    AssetReference icon;
    ENGINE_FIELDS(TestConfig);
};

void TestConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(serverUrl));
    v(ENGINE_FIELD(retries));
    v(ENGINE_FIELD(mode));
    v(ENGINE_FIELD(icon));
}

class AssetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Templates name components by string, so a type must be registered before a template that
        // uses it is loaded. "Rocket" in a later test is missing here on purpose.
        ComponentRegistry::Register<Mover>();
        ComponentRegistry::Register<Spinner>();
        ComponentRegistry::Register<FastMover>();
        ComponentRegistry::Register<Gauge>();
        ComponentRegistry::Register<GreetingInstaller>();
        ComponentRegistry::Register<Greeter>();
    }

    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer.
        // Afterwards `pattern` holds the real path, and tests running side by side get separate
        // folders.
        std::string pattern = (fs::temp_directory_path() / "assets-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        _runtime = std::make_unique<Runtime>();
        _assets = std::make_unique<Assets>(_root);
    }
    void TearDown() override {
        // The reverse of the order in SetUp: the store goes while the runtime still exists, and
        // the folder last. A test may have reset _assets already, in which case this does nothing.
        _assets.reset();
        _runtime.reset();
        fs::remove_all(_root);
    }

    // Replaces an existing file. A store that has already parsed a template under that key goes on
    // using the old JSON.
    void Write(const std::string& relative, const std::string& text) {
        fs::path file = _root / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void Frame() { _runtime->Frame(1.0f / 60.0f); }

    fs::path _root;
    std::unique_ptr<Runtime> _runtime;
    std::unique_ptr<Assets> _assets;
};

// "Hub" is a path from the root of this file. It must keep its meaning when the wheel is nested in
// another template.
const char* WHEEL = R"({
    "name": "Wheel",
    "components": [{"type": "Spinner", "fields": {"_turns": 3, "_owner": {"ref": "Hub", "component": "Mover"}}}],
    "children": [{"name": "Hub", "components": [{"type": "Mover", "fields": {"_speed": 9}}]}]
})";

// Paths start at the root of the file: "" is the root itself, and "Body/Wheel/Hub" reaches into
// the nested wheel. The nested entry overrides the wheel's position and active state, but its
// components come from PF_Wheel. Vectors may be partial.
const char* CAR = R"({
    "name": "Car", "layer": "Water", "tag": "Vehicle",
    "components": [
        {"type": "Mover", "fields": {
            "_speed": 2.5, "_mode": "Fast", "_steps": [1, 2], "_mask": ["Default", "UI"], "_offset": {"x": 1},
            "_target": "Body/Wheel", "_spinner": {"ref": "Body/Wheel", "component": "Spinner"}, "_head": "Body",
            "_prefab": {"template": "PF_Wheel"}, "_sound": "horn", "_all": ["", "Body/Wheel/Hub"]}},
        {"type": "Greeter", "enabled": false}
    ],
    "children": [
        {"name": "Body", "position": {"y": 1}, "rotation": {"y": 90}, "scale": {"x": 2, "y": 2, "z": 2},
         "children": [{"template": "PF_Wheel", "name": "Wheel", "position": {"x": 2}, "active": false}]}
    ]
})";

TEST_F(AssetsTest, TemplateWithNestedTemplatesAndReferencesIsInstantiatedAndInjected) {
    Write("templates/PF_Wheel.json", WHEEL);
    Write("templates/PF_Car.json", CAR);
    std::shared_ptr<Template> car = _assets->LoadTemplate("PF_Car");
    EXPECT_EQ(car->Name(), "Car");
    // The loaded template is itself a tree of objects, but a dormant one: its callbacks do not
    // run, as the flag on its Greeter confirms.
    EXPECT_TRUE(car->Root().IsDormant());
    EXPECT_FALSE(car->Root().GetComponent<Greeter>()->injectedBeforeAwake);

    auto container = std::make_shared<DiContainer>();
    auto greeting = std::make_shared<Greeting>();
    container->BindInstance(greeting);
    container->Start();

    GameObject& holder = GameObject::Create("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    InstantiateParams params;
    params.parent = &holder.GetTransform();
    GameObject& car1 = _assets->Instantiate(car, params, container.get());
    EXPECT_EQ(car1.Name(), "Car(Clone)");
    EXPECT_EQ(car1.Layer(), LayerMask::NameToLayer("Water"));
    EXPECT_EQ(car1.Tag(), "Vehicle");
    // The car has no position of its own, so it sits at the holder: 10 + 0 = 10. Had it kept its
    // world pose when parented, it would be at 0.
    EXPECT_EQ(car1.GetTransform().Position(), Vector3(10, 0, 0));

    Transform* body = car1.GetTransform().Find("Body");
    Transform* wheel = car1.GetTransform().Find("Body/Wheel");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(wheel, nullptr);
    // The file gives just "y", and the components left out are 0.
    EXPECT_EQ(body->LocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(body->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(body->LocalRotation(), Quaternion::Euler(0, 90, 0));
    // A local position, so the scale of 2 on Body does not turn it into 4.
    EXPECT_EQ(wheel->LocalPosition(), Vector3(2, 0, 0));
    EXPECT_FALSE(wheel->GetGameObject().ActiveSelf());

    auto* mover = car1.GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->_speed, 2.5f);
    EXPECT_EQ(mover->_mode, Mode::Fast);
    EXPECT_EQ(mover->_steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(mover->_mask, LayerMask::GetMask({"Default", "UI"}));
    EXPECT_EQ(mover->_offset, Vector3(1, 0, 0));
    // References into the template point into the copy.
    EXPECT_EQ(mover->_target.Get(), &wheel->GetGameObject());
    EXPECT_EQ(mover->_head.Get(), body);
    EXPECT_EQ(mover->_spinner.Get(), wheel->GetGameObject().GetComponent<Spinner>());
    ASSERT_EQ(mover->_all.size(), 2u);
    // An empty path means the root. A Ref<Component> accepts any component, so it takes the first
    // one on the object, the Transform.
    EXPECT_EQ(mover->_all[0].Get(), &car1.GetTransform());
    EXPECT_EQ(mover->_all[1].Get(), wheel->Find("Hub"));  // the first component: its Transform
    // A reference inside the nested template is relative to its own root.
    auto* spinner = wheel->GetGameObject().GetComponent<Spinner>();
    EXPECT_EQ(spinner->_turns, 3);
    EXPECT_EQ(spinner->_owner.Get(), wheel->Find("Hub")->GetGameObject().GetComponent<Mover>());
    EXPECT_EQ(spinner->_owner->_speed, 9.0f);
    // A reference to another template stays on that template.
    ASSERT_TRUE(mover->_prefab);
    EXPECT_TRUE(mover->_prefab->IsDormant());
    // The pointer returned here is dropped at the end of the statement. The roots are equal
    // because PF_Wheel is still loaded; a template built anew would have a different root.
    EXPECT_EQ(mover->_prefab.Get(), &_assets->LoadTemplate("PF_Wheel")->Root());
    // The copy holds a reference of its own to the same key.
    EXPECT_EQ(mover->_sound.Key(), "horn");
    // Equality of two references is therefore not equality of keys: both say "horn" and they still
    // differ.
    EXPECT_FALSE(mover->_sound == car->Root().GetComponent<Mover>()->_sound);

    auto* greeter = car1.GetComponent<Greeter>();
    // The very object that was bound, not a copy of it.
    EXPECT_EQ(greeter->_greeting, greeting);
    EXPECT_FALSE(greeter->Enabled());
    greeter->SetEnabled(true);
    EXPECT_TRUE(greeter->injectedBeforeAwake);
    // Start belongs to the next frame, so it is still pending right after enabling and has run
    // after one Frame call.
    EXPECT_FALSE(greeter->started);
    Frame();
    EXPECT_TRUE(greeter->started);

    EXPECT_EQ(_assets->InstanceCount(*car), 1u);
    // Taken before the release so that the destruction can be observed. The count drops to 0 at
    // once, but the object goes at the end of the frame, and the reference is empty after that.
    Ref<GameObject> instance(&car1);
    EXPECT_TRUE(_assets->ReleaseInstance(car1));
    EXPECT_EQ(_assets->InstanceCount(), 0u);
    Frame();
    EXPECT_FALSE(instance);
}

TEST_F(AssetsTest, InstallersOnATemplateRootGiveEachInstanceItsOwnContainer) {
    Write("templates/PF_Screen.json", R"({
        "components": [{"type": "GreetingInstaller", "fields": {"_text": "from the template"}}],
        "children": [{"name": "Label", "components": [{"type": "Greeter"}]}]
    })");
    // Has no Greeting of its own, so whatever the labels receive must come from the installer on
    // the template root.
    DiContainer project;
    project.Start();
    auto screen = _assets->LoadTemplate("PF_Screen");
    GameObject& first = _assets->Instantiate(screen, {}, &project);
    GameObject& second = _assets->Instantiate(screen, {}, &project);
    auto* greeter1 = first.GetComponentInChildren<Greeter>();
    auto* greeter2 = second.GetComponentInChildren<Greeter>();
    ASSERT_NE(greeter1->_greeting, nullptr);
    EXPECT_EQ(greeter1->_greeting->text, "from the template");
    EXPECT_TRUE(greeter1->injectedBeforeAwake);
    EXPECT_NE(greeter1->_greeting, greeter2->_greeting);
    // Bindings made for an instance stay in its child container and do not reach the parent.
    EXPECT_EQ(project.TryResolve<Greeting>(), nullptr);
}

TEST_F(AssetsTest, TemplatesThatDoNotLoadNameTheFileObjectAndField) {
    Write("templates/PF_Wheel.json", WHEEL);
    // The two files nest each other. A template that contains either of them can therefore not be
    // built.
    Write("templates/PF_LoopA.json", R"({"children": [{"template": "PF_LoopB"}]})");
    Write("templates/PF_LoopB.json", R"({"children": [{"template": "PF_LoopA"}]})");
    struct Case {
        const char* text;
        std::vector<std::string> mentions;
    };
    // Each entry pairs a broken template with text its error must contain. The files have no
    // "name", so the root goes by its key, PF_Bad. For _spinner, "" fails because the root has no
    // Spinner, while naming Mover finds a component of the wrong type. The loop message lists just
    // the keys in the circle, without PF_Bad, which leads into it.
    const Case cases[] = {
        {R"({"components": [{"type": "Rocket"}]})",
         {"PF_Bad.json", "object \"PF_Bad\"", "component Rocket", "unknown component"}},
        {R"({"components": [{"type": "Mover", "fields": {"_mode": "Warp"}}]})",
         {"field \"_mode\"", "unknown name \"Warp\" of Mode"}},
        {R"({"components": [{"type": "Mover", "fields": {"_target": "Body/Nope"}}]})",
         {"field \"_target\"", "no object at path \"Body/Nope\""}},
        {R"({"components": [{"type": "Mover", "fields": {"_spinner": ""}}]})",
         {"field \"_spinner\"", "has no component for a Ref<Spinner>"}},
        {R"({"components": [{"type": "Mover", "fields": {"_spinner": {"ref": "", "component": "Mover"}}}]})",
         {"field \"_spinner\"", "is not a Ref<Spinner>"}},
        {R"({"components": [{"type": "Mover", "fields": {"_mask": ["Nowhere"]}}]})",
         {"field \"_mask\"", "unknown layer \"Nowhere\""}},
        {R"({"components": [{"type": "Mover", "fields": {"_prefab": {"template": "PF_Missing"}}}]})",
         {"field \"_prefab\"", "PF_Missing.json", "no template with the key \"PF_Missing\""}},
        {R"({"children": [{"name": "Slot", "template": "PF_Missing"}]})",
         {"object \"PF_Bad/Slot\"", "nested template \"PF_Missing\""}},
        {R"({"children": [{"template": "PF_LoopA"}]})",
         {"nested templates form a loop", "PF_LoopA > PF_LoopB > PF_LoopA"}},
        {R"({"layer": "Nowhere"})", {"object \"PF_Bad\"", "unknown layer"}},
        {R"({"colour": "red"})", {"unknown member \"colour\""}},
        {R"({"children": [{"template": "PF_Wheel", "components": []}]})", {"takes only overrides"}},
        {R"({"children": [}])", {"PF_Bad.json", "invalid JSON"}},
    };
    for (const Case& c : cases) {
        Write("templates/PF_Bad.json", c.text);
        // The key is the same in each round, so a shared store would answer with the JSON of the
        // first case.
        Assets fresh(_root);  // no cached file
        try {
            fresh.LoadTemplate("PF_Bad");
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const AssetError& error) {
            for (const auto& mention : c.mentions) {
                EXPECT_NE(std::string(error.what()).find(mention), std::string::npos)
                    << c.text << "\n-> " << error.what();
            }
        }
    }
    // A failed load leaves the next load unaffected.
    Write("templates/PF_Bad.json", R"({"components": [{"type": "Spinner"}]})");
    Assets fresh(_root);
    EXPECT_NE(fresh.LoadTemplate("PF_Bad")->Root().GetComponent<Spinner>(), nullptr);
}

TEST_F(AssetsTest, FieldKeysAreExactAndAKeyNoFieldTakesIsAWarning) {
    struct Case {
        const char* fields;
        float speed;
        const char* warning;  // nothing when the fields load cleanly
    };
    // The second case differs from the field in case alone, so the speed stays at its default of
    // 1. In the third the misspelt key is reported while the correct one beside it still sets 2.
    // The last shows that unknown members inside a value, here "w" of a vector, are reported too.
    const Case cases[] = {
        {R"({"_speed": 5})", 5, nullptr},
        {R"({"_Speed": 5})", 1, R"(component Mover, field "_Speed": no field of that name)"},
        {R"({"_sped": 5, "_speed": 2})", 2, R"(component Mover, field "_sped": no field of that name)"},
        {R"({"_offset": {"x": 1, "w": 2}})", 1, R"(field "_offset": no field takes "Vector3.w")"},
    };
    for (const Case& c : cases) {
        Write("templates/PF_Keys.json",
              std::string(R"({"children": [{"name": "A", "components": [{"type": "Mover", "fields": )") +
                  c.fields + "}]}]}");
        Assets fresh(_root);
        // Created just before the load, so the count below covers the messages of that load and
        // none from earlier cases.
        LogCapture log;
        auto asset = fresh.LoadTemplate("PF_Keys");
        auto* mover = asset->Root().GetTransform().Find("A")->GetGameObject().GetComponent<Mover>();
        EXPECT_FLOAT_EQ(mover->_speed, c.speed) << c.fields;
        if (c.warning == nullptr) {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << c.fields;
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.fields;
            // The object is given by its full path from the template root, which is what finds the
            // right one in a large template.
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("PF_Keys.json: object \"PF_Keys/A\", ")))
                << c.fields;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.fields;
        }
    }
}

TEST_F(AssetsTest, ADerivedComponentReadsItsBaseClassFields) {
    Write("templates/PF_Fast.json",
          R"({"components": [{"type": "FastMover", "fields": {"_speed": 3, "_boost": 2}}]})");
    LogCapture log;
    auto asset = _assets->LoadTemplate("PF_Fast");
    auto* mover = asset->Root().GetComponent<FastMover>();
    // _speed is declared by the base class. The absence of warnings matters as much as the value:
    // had the key not been recognised, it would have been logged.
    EXPECT_FLOAT_EQ(mover->_speed, 3);
    EXPECT_FLOAT_EQ(mover->_boost, 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AssetsTest, HintedFieldsOutsideTheirHintsAreReportedWithTemplateObjectComponentAndField) {
    struct Case {
        const char* fields;
        std::vector<std::string> warnings;
    };
    const std::string where = R"(PF_Gauge.json: object "PF_Gauge/Dial", component Gauge, field )";
    // A required reference that is left out and one that is null give the same warning, whereas ""
    // counts as set, because it refers to the object itself. The third case breaks three hints and
    // expects three warnings, so checking does not stop at the first.
    const Case cases[] = {
        {R"({"_needle": "", "_level": 0.5})", {}},
        {R"({"_level": 0.5})", {where + R"("_needle": a required reference is not set)"}},
        {R"({"_needle": null, "_level": 1.5, "_marks": 0})",
         {where + R"("_needle": a required reference is not set)",
          where + R"("_level": 1.5 is outside the range [0, 1])",
          where + R"("_marks": 0 is outside the range [1, 10])"}},
        {R"({"_needle": "", "_level": -0.25})", {where + R"("_level": -0.25 is outside the range [0, 1])"}},
    };
    for (const Case& c : cases) {
        Write("templates/PF_Gauge.json",
              std::string(R"({"children": [{"name": "Dial", "components": [{"type": "Gauge", "fields": )") +
                  c.fields + "}]}]}");
        Assets fresh(_root);
        LogCapture log;
        fresh.LoadTemplate("PF_Gauge");
        // The exact count catches surplus warnings, which the search for the expected lines would
        // miss.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings.size()) << c.fields;
        for (const std::string& warning : c.warnings) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, warning)) << c.fields << "\n missing: " << warning;
        }
    }
}

TEST_F(AssetsTest, ANestedTemplateOverridesTheFieldsOfItsComponents) {
    Write("templates/PF_Wheel.json", WHEEL);
    Write(
        "templates/PF_Gauge.json",
        R"({"components": [{"type": "Gauge", "fields": {"_needle": "Needle"}}], "children": [{"name": "Needle"}]})");
    // Override keys name a component, with a path in front when it is not on the nested root:
    // "Spinner" is on the wheel itself, "Hub:Mover" on its child. Left and Right come from the
    // same file, so a change that leaked from one to the other would show.
    Write("templates/PF_Dash.json", R"({
        "name": "Dash",
        "children": [
            {"template": "PF_Wheel", "name": "Left", "fields": {"Spinner": {"_turns": 7}, "Hub:Mover": {"_speed": 4}}},
            {"template": "PF_Wheel", "name": "Right"},
            {"name": "Pointer"},
            {"template": "PF_Gauge", "fields": {"Gauge": {"_needle": "Pointer", "_level": 0.25}}}
        ]
    })");
    LogCapture log;
    auto asset = _assets->LoadTemplate("PF_Dash");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    GameObject& made = _assets->Instantiate(asset);
    Transform& root = made.GetTransform();
    auto* left = root.Find("Left")->GetGameObject().GetComponent<Spinner>();
    auto* right = root.Find("Right")->GetGameObject().GetComponent<Spinner>();
    EXPECT_EQ(left->_turns, 7);
    EXPECT_FLOAT_EQ(root.Find("Left/Hub")->GetGameObject().GetComponent<Mover>()->_speed, 4);
    // _owner was not overridden, so it still follows the wheel's own file and leads to the Hub of
    // this copy, not to the one under Right.
    EXPECT_EQ(left->_owner.Get(), root.Find("Left/Hub")->GetGameObject().GetComponent<Mover>());
    EXPECT_EQ(right->_turns, 3);
    EXPECT_FLOAT_EQ(root.Find("Right/Hub")->GetGameObject().GetComponent<Mover>()->_speed, 9);
    // A reference in an override is a path in the file that writes it.
    auto* gauge = root.Find("PF_Gauge")->GetGameObject().GetComponent<Gauge>();
    // "Pointer" exists in PF_Dash but not in PF_Gauge, whose own file said "Needle". A lookup from
    // the gauge's root would have failed. The gauge is found as "PF_Gauge" because neither file
    // gives it a name.
    EXPECT_EQ(gauge->_needle.Get(), &root.Find("Pointer")->GetGameObject().GetTransform());
    EXPECT_FLOAT_EQ(gauge->_level, 0.25f);
    // The nested template itself keeps its own values.
    EXPECT_EQ(_assets->LoadTemplate("PF_Wheel")->Root().GetComponent<Spinner>()->_turns, 3);

    struct Case {
        const char* fields;
        const char* mention;
    };
    // An override must hit something that exists: even an empty one for a missing component is an
    // error. The last case shows that values in overrides are type checked like ordinary fields,
    // with the field named in the message.
    const Case bad[] = {
        {R"({"Gauge": {}})", "override: the object has no Gauge component"},
        {R"({"Axle:Mover": {}})", "no object at path \"Axle\""},
        {R"({"Spinner": 3})", "the overridden fields must be an object"},
        {R"({"Hub:Mover": {"_speed": "fast"}})", "field \"_speed\""},
    };
    for (const Case& c : bad) {
        Write("templates/PF_Bad.json",
              std::string(R"({"children": [{"template": "PF_Wheel", "fields": )") + c.fields + "}]}");
        Assets fresh(_root);
        try {
            fresh.LoadTemplate("PF_Bad");
            ADD_FAILURE() << "loaded: " << c.fields;
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.mention), std::string::npos) << error.what();
            // The error must name the file that wrote the override, not the wheel it applies to.
            EXPECT_NE(std::string(error.what()).find("PF_Bad.json"), std::string::npos) << error.what();
        }
    }
}

TEST_F(AssetsTest, KeysCannotLeaveTheContentFolder) {
    // A real file at the place "../secret" would lead to from the templates folder. Without it,
    // the test could pass merely because nothing was found.
    Write("secret.json", "{}");
    Write("templates/sub/PF_Ok.json", "{}");
    // Subfolders are allowed in keys. An unnamed template is called after the last part of its
    // key.
    EXPECT_EQ(_assets->LoadTemplate("sub/PF_Ok")->Name(), "PF_Ok");
    for (const char* key :
         {"../secret", "/etc/passwd", "sub/../../secret", "a\\b", "", "sub//x", "./x", "C:x"}) {
        LogCapture log;
        EXPECT_THROW(_assets->LoadTemplate(key), AssetError) << key;
        // Pictures normally fall back to a placeholder, so the exception shows that the key is
        // checked before that fallback.
        EXPECT_THROW(_assets->LoadPicture(key), AssetError) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused the key")) << key;
    }
}

TEST_F(AssetsTest, LoadsFinishOnALaterFrameAndReferencesShareOneLoad) {
    Write("templates/PF_Wheel.json", WHEEL);
    AssetReference reference("PF_Wheel");
    EXPECT_FALSE(reference.IsLoadStarted());
    Task<std::shared_ptr<Template>> first = reference.LoadAsync<Template>();
    // Made from a copy of the reference while the first load is still running. Both tasks must
    // yield the same template.
    Task<std::shared_ptr<Template>> second = AssetReference(reference).LoadAsync<Template>();
    EXPECT_TRUE(reference.IsLoadStarted());
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_EQ(reference.AssetName(), std::nullopt);
    Frame();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(reference.Asset<Template>(), first.Result());
    // Asking for the wrong type gives null instead of a bad cast.
    EXPECT_EQ(reference.Asset<Image>(), nullptr);
    // The name comes from the "name" member of the file, so it differs from the key and is unknown
    // until the load has finished.
    EXPECT_EQ(reference.AssetName(), "Wheel");

    GameObject& parent = GameObject::Create("Parent");
    parent.GetTransform().SetPosition({0, 5, 0});
    // The template is already loaded, yet the instance is not ready until the next frame.
    Task<Ref<GameObject>> instance = _assets->InstantiateAsync(reference, &parent.GetTransform());
    EXPECT_FALSE(instance.IsCompleted());
    Frame();
    ASSERT_TRUE(instance.IsCompletedSuccessfully());
    Ref<GameObject> made = instance.Result();
    EXPECT_EQ(made->GetTransform().Parent(), &parent.GetTransform());
    // The local pose is kept by default, so the wheel lands on its parent: 5 + 0 = 5.
    EXPECT_EQ(made->GetTransform().Position(), Vector3(0, 5, 0));
    EXPECT_EQ(_assets->InstanceCount(*reference.Asset<Template>()), 1u);

    reference.Release();
    EXPECT_FALSE(reference.IsLoadStarted());
    EXPECT_FALSE(reference.IsLoaded());

    AssetReference missing("PF_Missing");
    Task<std::shared_ptr<Template>> failed = missing.LoadAsync<Template>();
    Frame();
    // The failure stays in the task and does not come out of Frame. Result throws it to whoever
    // asks.
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), AssetError);
}

TEST_F(AssetsTest, ConfigurationAssetsAreTypedRecordsBoundAsInstances) {
    Write("configs/TestConfig.json",
          R"({"serverUrl": "http://127.0.0.1:1", "mode": "Fast", "icon": "PF_Icon", "Retries": 9})");
    LogCapture log;
    auto config = _assets->LoadConfig<TestConfig>();
    // Keys are exact: "Retries" is no field's, and says so.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TestConfig.json: no field takes \"TestConfig.Retries\""));
    // Just the one warning: members left out of the file, such as "retries" here, are not
    // reported.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(config->serverUrl, "http://127.0.0.1:1");
    EXPECT_EQ(config->retries, 3);
    EXPECT_EQ(config->mode, Mode::Fast);
    EXPECT_EQ(config->icon.Key(), "PF_Icon");
    // The same pointer, because configuration records are cached with a strong reference. Code
    // that changes a record changes it for each holder.
    EXPECT_EQ(_assets->LoadConfig<TestConfig>(), config);

    DiContainer container;
    BindConfig<TestConfig>(container, *_assets);
    EXPECT_EQ(container.Resolve<TestConfig>(), config);

    Assets other(_root / "elsewhere");
    // The folder does not exist yet. The failure is not cached, so the same store does read the
    // file written next and fails for a different reason.
    EXPECT_THROW(other.LoadConfig<TestConfig>(), AssetError);
    Write("elsewhere/configs/TestConfig.json", R"({"retries": "many"})");
    try {
        other.LoadConfig<TestConfig>();
        FAIL();
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("TestConfig.json"), std::string::npos) << error.what();
        // The path includes the record type, in front of the field whose value "many" is not a
        // number.
        EXPECT_NE(std::string(error.what()).find("TestConfig.retries"), std::string::npos) << error.what();
    }
}

TEST_F(AssetsTest, ALoadOrDefaultGivesTheDefaultsWithOneLineWhenTheConfigCannotBeRead) {
    struct Case {
        const char* file;  // configs/TestConfig.json, none when null
        const char* consequence;
        int retries;
        const char* line;  // the one line logged, none when null
    };
    // In order: a readable file, no file, and a malformed value without and with a consequence.
    // The last three fall back to 3 retries, and the wording differs with the consequence.
    for (const Case& c : std::vector<Case>{
             {R"({"retries": 7})", "", 7, nullptr},
             {nullptr, "", 3, "Tests: "},
             {R"({"retries": "many"})", "", 3, "Tests: "},
             {R"({"retries": "many"})", "nothing retries", 3, "Tests: cannot be read ("},
         }) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Removes the file of the previous case, which the "no file" case would otherwise find.
        fs::remove_all(_root / "configs");
        if (c.file) {
            Write("configs/TestConfig.json", c.file);
        }
        Assets assets(_root);  // a fresh cache
        LogCapture log;
        const std::shared_ptr<TestConfig> config = LoadConfigOrDefault<TestConfig>("Tests", c.consequence);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->retries, c.retries);
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), c.line ? 1u : 0u);
        if (c.line) {
            // Tests the first character, so an empty string means that no consequence was given.
            const LogLevel level = *c.consequence ? LogLevel::Error : LogLevel::Exception;
            EXPECT_TRUE(log.Contains(level, c.line));
            EXPECT_TRUE(log.Contains(level, "TestConfig.json"));
            if (*c.consequence) {
                EXPECT_TRUE(log.Contains(level, "); nothing retries"));
            }
        }
    }
    _assets.reset();  // no current assets: the defaults, silently
    LogCapture log;
    // The stores made in the loop each handed back to the fixture's store, and that one had no
    // predecessor, so there is no current store left to ask.
    EXPECT_EQ(LoadConfigOrDefault<TestConfig>("Tests", "nothing retries")->retries, 3);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0u);
}

TEST_F(AssetsTest, PicturesAreDecodedOrReplacedByAPlaceholder) {
    // Two pixels of four bytes each, the second half transparent, so a loader that lost or altered
    // the alpha channel would be noticed.
    Image picture(2, 1, {1, 2, 3, 255, 40, 50, 60, 128});
    fs::create_directories(_root / "pictures");
    picture.SavePng(_root / "pictures" / "PF_Icon.png");
    auto loaded = _assets->LoadPicture("PF_Icon");
    EXPECT_EQ(loaded->Width(), 2);
    EXPECT_EQ(loaded->Pixels(), picture.Pixels());
    EXPECT_EQ(_assets->LoadPicture("PF_Icon"), loaded);

    // This file exists but is no picture, which takes the decoding branch. PF_Missing takes the
    // branch for an absent file, and both must end in the same placeholder.
    Write("pictures/PF_Broken.png", "not a png");
    for (const char* key : {"PF_Missing", "PF_Broken"}) {
        LogCapture log;
        auto placeholder = _assets->LoadPicture(key);
        EXPECT_EQ(placeholder->Width(), Assets::PLACEHOLDER_SIZE) << key;
        // Magenta with full alpha: the bytes 255, 0, 255, 255 packed with red in the highest
        // place.
        EXPECT_EQ(placeholder->PixelAt(0, 0), 0xFF00FFFFu) << key;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << key;
    }
}

TEST_F(AssetsTest, MissingClipIsAToneAndAWarning) {
    LogCapture log;
    auto clip = _assets->LoadAudioClip("PF_Meow");
    EXPECT_GT(clip->Length(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(_assets->LoadAudioClip("PF_Meow"), clip);
}

TEST_F(AssetsTest, AnAudioSourceTakesTheClipItsTemplateNamesAndItsSettings) {
    Write("templates/PF_Horn.json", R"({"name": "PF_Horn", "components": [{"type": "AudioSource",
        "fields": {"_clip": "PF_Honk", "_loop": true, "_volume": 0.4, "_pitch": 1.5}}]})");
    LogCapture log;  // the clip is not shipped: a tone under its name
    // The caller keeps no pointer to the template. It stays loaded because the store's entry for
    // the instance holds it.
    GameObject& horn = _assets->Instantiate(_assets->LoadTemplate("PF_Horn"));
    const AudioSource* source = horn.GetComponent<AudioSource>();
    ASSERT_TRUE(source->Clip());
    // The source got its clip by key through the loader that the Assets constructor registered,
    // hence from the same cache as a direct load.
    EXPECT_EQ(source->Clip(), _assets->LoadAudioClip("PF_Honk"));
    EXPECT_EQ(source->Clip()->Name(), "PF_Honk");
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
    _assets->ReleaseInstance(horn);
}

}  // namespace engine::assets_test
