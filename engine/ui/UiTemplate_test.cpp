/*
 * Loads UI templates from JSON held in memory and checks that rects, component values and
 * references survive loading and copying. Templates stores the parsed text and builds a template
 * on request, and one checker then runs over the template's root, a copy, and a copy of that copy.
 * Further tests look for a telling fragment in the error of a broken template, register a
 * component type again, and compare a drawn template with the picture that the screenshot tests
 * use. A Runtime is made before a template is loaded or a component created.
 */
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/render/ReferenceImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

// A canvas with a filled bar, a label, a button tinting its own image and a toggle.
constexpr const char* PANEL = R"({
  "name": "Panel",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "fields": {"_sortingOrder": 3}},
    {"type": "CanvasScaler", "fields": {"_scaleMode": "ScaleWithScreenSize",
                                        "_referenceResolution": {"x": 800, "y": 600},
                                        "_matchWidthOrHeight": 1}},
    {"type": "CanvasGroup", "fields": {"_alpha": 0.5, "_blocksRaycasts": false}}
  ],
  "children": [
    {"name": "Bar", "components": [
      {"type": "RectTransform", "fields": {"_anchorMin": {"x": 0, "y": 1}, "_anchorMax": {"x": 1, "y": 1},
                                           "_pivot": {"x": 0.5, "y": 1},
                                           "_anchoredPosition": {"x": 0, "y": -10},
                                           "_sizeDelta": {"x": -20, "y": 30}}},
      {"type": "Image", "fields": {"_color": {"r": 1, "g": 0.5, "b": 0, "a": 1}, "_type": "Filled",
                                   "_fillMethod": "Vertical", "_fillAmount": 0.25,
                                   "_raycastTarget": false}}]},
    {"name": "Label", "components": [
      {"type": "RectTransform", "fields": {"_sizeDelta": {"x": 200, "y": 40}}},
      {"type": "Text", "fields": {"_text": "Hello cat", "_fontSize": 20, "_alignment": "MiddleCenter",
                                  "_wrap": false, "_color": {"r": 0, "g": 0, "b": 1, "a": 1}}}]},
    {"name": "Ok", "components": [
      {"type": "RectTransform"},
      {"type": "Image"},
      {"type": "Button", "fields": {"_interactable": false, "_targetGraphic": "Ok",
                                    "_colors": {"PressedColor": {"r": 0, "g": 1, "b": 0, "a": 1}}}}]},
    {"name": "Sound", "components": [{"type": "Toggle", "fields": {"_isOn": true}}]}
  ]
})";

// Template files held in memory.
class Templates {
public:
    // The text is parsed here, not on loading, and adding a key again replaces its earlier value.
    void Add(const std::string& key, const char* text) { _files[key] = JsonValue::Parse(text); }

    // Each call makes a new loader with three callbacks: the JSON for a key, a file name for a
    // key, and a template for a key. The last one calls Load again, so templates requested during
    // a load come from the same map.
    std::shared_ptr<Template> Load(const std::string& key) {
        TemplateLoader loader(
            [this](std::string_view k) -> const JsonValue& {
                // The callback returns a reference into the map, so entries must stay in place
                // during a load. find is used because operator[] would add an empty value for an
                // unknown key.
                auto it = _files.find(std::string(k));
                if (it == _files.end())
                    throw AssetError("no template " + std::string(k));
                return it->second;
            },
            [](std::string_view k) { return std::string(k) + ".json"; },
            [this](std::string_view k) { return std::shared_ptr<const Template>(Load(std::string(k))); });
        return loader.Load(key);
    }

private:
    std::map<std::string, JsonValue> _files;
};

// An empty path stands for the root itself, which is taken directly instead of through Find.
RectTransform& RectOf(const GameObject& root, const char* path) {
    Transform* t = path[0] == '\0' ? &root.GetTransform() : root.GetTransform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    // The cast tells a RectTransform from a plain Transform, which would have lost the rect
    // values.
    auto* rect = dynamic_cast<RectTransform*>(t);
    EXPECT_NE(rect, nullptr) << path << " has a plain Transform";
    return *rect;
}

// Every value the panel template sets, on a tree made from it.
void ExpectPanel(const GameObject& root) {
    // Called only for its checks: the root too must have a RectTransform.
    RectOf(root, "");
    EXPECT_EQ(root.GetComponent<Canvas>()->SortingOrder(), 3);
    const auto& scaler = *root.GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler.ScaleMode(), CanvasScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler.ReferenceResolution(), Vector2(800, 600));
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 1.0f);
    // Exact comparison works because values such as 0.5 and 0.25 have exact float forms.
    EXPECT_EQ(root.GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_FALSE(root.GetComponent<CanvasGroup>()->BlocksRaycasts());

    const RectTransform& bar = RectOf(root, "Bar");
    EXPECT_EQ(bar.AnchorMin(), Vector2(0, 1));
    EXPECT_EQ(bar.AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(bar.Pivot(), Vector2(0.5f, 1));
    EXPECT_EQ(bar.AnchoredPosition(), Vector2(0, -10));
    EXPECT_EQ(bar.SizeDelta(), Vector2(-20, 30));
    const Image& image = *bar.GetComponent<Image>();
    EXPECT_EQ(image.GetColor(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(image.Type(), ImageType::Filled);
    EXPECT_EQ(image.GetFillMethod(), FillMethod::Vertical);
    EXPECT_EQ(image.FillAmount(), 0.25f);
    EXPECT_FALSE(image.RaycastTarget());

    const RectTransform& label = RectOf(root, "Label");
    EXPECT_EQ(label.SizeDelta(), Vector2(200, 40));
    EXPECT_EQ(label.AnchorMin(), Vector2(0.5f, 0.5f));  // unlisted fields keep their defaults
    const Text& text = *label.GetComponent<Text>();
    EXPECT_EQ(text.GetText(), "Hello cat");
    EXPECT_EQ(text.FontSize(), 20.0f);
    EXPECT_EQ(text.Alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(text.Wrap());
    EXPECT_EQ(text.GetColor(), Color(0, 0, 1, 1));

    const GameObject& ok = RectOf(root, "Ok").GetGameObject();
    const Button& button = *ok.GetComponent<Button>();
    EXPECT_FALSE(button.Interactable());
    // The template gives the target by the object's name, "Ok". Comparing pointers shows that it
    // resolved to the Image in the same tree as the button, not to one in the tree it was copied
    // from.
    EXPECT_EQ(button.TargetGraphic(), ok.GetComponent<Image>());
    EXPECT_EQ(button.Colors().PressedColor, Color(0, 1, 0, 1));
    // The template lists only PressedColor, so the rest of the colour block must keep its
    // defaults.
    EXPECT_EQ(button.Colors().NormalColor, Color(1, 1, 1, 1));
}

TEST(UiTemplate, TemplateAndEachCopyKeepRectsAndComponentValues) {
    Runtime runtime;
    Templates templates;
    templates.Add("UI_Panel", PANEL);
    std::shared_ptr<Template> panel = templates.Load("UI_Panel");
    ExpectPanel(panel->Root());

    GameObject& first = Instantiate(panel->Root());
    // Copying a copy shows that copying also works from an object that is not a template's root.
    GameObject& second = Instantiate(first);
    ExpectPanel(first);
    ExpectPanel(second);
    // IsOn reads the live value, which is not among the serialized fields, so true here shows that
    // the copy took over _isOn in Awake.
    EXPECT_TRUE(first.GetTransform().Find("Sound")->GetComponent<Toggle>()->IsOn());
    EXPECT_TRUE(second.GetTransform().Find("Sound")->GetComponent<Toggle>()->IsOn());

    // The copies are their own: references point into each copy, changes stay in one.
    const Image* secondOk = second.GetTransform().Find("Ok")->GetComponent<Image>();
    EXPECT_EQ(second.GetTransform().Find("Ok")->GetComponent<Button>()->TargetGraphic(), secondOk);
    // Both a rect and a component value are changed in the first copy, as either could be shared
    // by mistake. The second copy is checked for both, the template for the rect.
    RectOf(first, "Bar").SetSizeDelta({5, 5});
    first.GetTransform().Find("Bar")->GetComponent<Image>()->SetFillAmount(1);
    EXPECT_EQ(RectOf(second, "Bar").SizeDelta(), Vector2(-20, 30));
    EXPECT_EQ(second.GetTransform().Find("Bar")->GetComponent<Image>()->FillAmount(), 0.25f);
    EXPECT_EQ(RectOf(panel->Root(), "Bar").SizeDelta(), Vector2(-20, 30));
}

TEST(UiTemplate, RejectsASecondTransformAndBadRectFields) {
    struct Case {
        const char* Json;
        const char* Message;
    };
    // Each case pairs a broken template with a fragment its error must contain. The last two hold
    // a number where a vector is expected and a name that is no fill method, and the error must
    // name the field.
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "RectTransform"}, {"type": "RectTransform"}]})",
         "an object has one transform"},
        {R"({"name": "A", "components": [{"type": "RectTransform", "fields": {"_pivot": 1}}]})", "_pivot"},
        {R"({"name": "A", "components": [{"type": "Image", "fields": {"_fillMethod": "Diagonal"}}]})",
         "_fillMethod"},
    };
    Runtime runtime;
    for (const Case& c : cases) {
        // A new store for each case lets them all use the key "T".
        Templates templates;
        templates.Add("T", c.Json);
        try {
            templates.Load("T");
            // Reached only when the load did not throw. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << c.Json << " loaded";
        } catch (const AssetError& error) {
            // Searching for a fragment leaves the rest of the wording free to change.
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

TEST(UiTemplate, RegisteringTwiceKeepsOneWorkingFactory) {
    ComponentRegistry::Register<Image>();
    Runtime runtime;
    std::unique_ptr<Component> made = ComponentRegistry::Create("Image");
    // Create returns a base pointer, and the cast gives null both for no object and for one of
    // another type, so this covers both.
    ASSERT_NE(dynamic_cast<Image*>(made.get()), nullptr);
    // Only the presence of the copier is checked here; the copying test above puts copied fields
    // to use.
    ASSERT_TRUE(ComponentRegistry::GetFieldCopier());
}

// The filled-bar picture of the screenshot tests, made from a template and copied.
constexpr const char* FILLS = R"({
  "name": "Fills",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Bar", "components": [
      {"type": "RectTransform", "fields": {"_sizeDelta": {"x": 100, "y": 20}}},
      {"type": "Image", "fields": {"_color": {"r": 1, "g": 0.8, "b": 0, "a": 1}, "_type": "Filled",
                                   "_fillMethod": "Horizontal", "_fillAmount": 0.5}}]},
    {"name": "Dial", "components": [
      {"type": "RectTransform", "fields": {"_anchorMin": {"x": 0, "y": 0}, "_anchorMax": {"x": 0, "y": 0},
                                           "_anchoredPosition": {"x": 20, "y": 20},
                                           "_sizeDelta": {"x": 30, "y": 30}}},
      {"type": "Image", "fields": {"_type": "Filled", "_fillMethod": "Radial360", "_fillAmount": 0.5}}]}
  ]
})";

TEST(UiTemplate, TemplateMadeCanvasDrawsLikeOneBuiltInCode) {
    // Declared before the driver that is built from it, so it is destroyed after it.
    Runtime runtime;
    HeadlessPlatformSettings settings;
    // Size and clear colour repeat those of the screenshot test, because both pictures are
    // compared with the same file.
    settings.Width = 120;
    settings.Height = 80;
    settings.Graphics = true;
    HeadlessPlatform platform(settings);
    PlatformDriver driver(runtime, platform);
    driver.SetClearColor(Color(0, 0, 0, 1));
    Templates templates;
    // The bar lists no anchors: the default of 0.5, 0.5 puts its centre at 60, 40, where the
    // code-built bar is placed with explicit anchors.
    templates.Add("UI_Fills", FILLS);
    std::shared_ptr<Template> fills = templates.Load("UI_Fills");
    // The result is not kept, as the frame draws the copy without further setup.
    Instantiate(fills->Root());
    driver.RunFrame();
    const engine::Image shot = platform.ReadPixels();
    // The reference is shared with the test that builds the same scene in code, so a new picture
    // must suit both.
    EXPECT_EQ(
        ReferenceImage::Compare(shot, std::filesystem::path("engine/ui/testdata") / "image_fill_half.png"),
        "");
}

}  // namespace
}  // namespace engine::ui
