/*
 * Builds the demo's room, its screen and a pointer-driven grabber, and finds the content folder
 * they load from. DemoGrabber turns a mouse press into a joint between a kinematic connector and
 * the body that was hit, moves the connector in the physics step and reads the body's speed on
 * release. It writes the throws into the DemoStats owned by Demo, and DemoScore polls the same
 * struct to refresh its text. Both components hold a raw pointer to that struct, so the Demo
 * object has to outlive them. The reset button swaps the room instance and zeroes the struct in
 * place.
 */
#include "app/Demo.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/json/FieldCopier.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshOutline.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr const char* ROOM_KEY = "DemoRoom";
// The connector covers this share of the way to the pointer per second (0.14 of it per 0.02 s step).
constexpr float FOLLOW_RATE = 7.0f;

// What the screen shows about the throws.
struct DemoStats {
    // Counts releases with a body still in hand; letting go of a body that was destroyed meanwhile
    // adds nothing.
    int Throws = 0;
    // Highest release speed since the last reset, in metres per second.
    float Fastest = 0.0f;
};

// Picks bodies up with the pointer, drags them and throws them.
class DemoGrabber : public engine::Component {
public:
    ENGINE_COMPONENT(DemoGrabber)

    explicit DemoGrabber(DemoStats& stats) : _stats(&stats) {}

    // Builds the connector once, as a child of this object: one kinematic body that carries the
    // joint, the line and the outline, the last two switched off until something is held.
    void Awake() override {
        engine::GameObject& connector = engine::GameObject::Create("PointerConnector", &GetTransform());
        connector.SetLayer(engine::Physics::IGNORE_RAYCAST_LAYER);
        _connector = &connector.AddComponent<engine::Rigidbody>();
        // Kinematic, so the joint pulls the held body towards the connector and the body's weight
        // can't pull the connector back.
        _connector->SetIsKinematic(true);
        _joint = &connector.AddComponent<engine::ConfigurableJoint>();
        // The same spring and damper go to all three axes, so the body follows equally stiffly in
        // each direction.
        engine::JointDrive drive;
        drive.positionSpring = 600.0f;
        drive.positionDamper = 40.0f;
        _joint->SetXDrive(drive);
        _joint->SetYDrive(drive);
        _joint->SetZDrive(drive);

        engine::LineRenderer& line = connector.AddComponent<engine::LineRenderer>();
        line.SetPositionCount(2);
        line.SetStartWidth(0.05f);
        line.SetEndWidth(0.02f);
        line.GetMaterial().SetColor(Color(1, 1, 1, 0.8f));
        line.SetEnabled(false);
        _line = &line;
        _outline = &connector.AddComponent<engine::MeshOutline>();
        _outline->SetOutlineColor(Color(1, 0.85f, 0.1f, 1));
        _outline->SetOutlineWidth(3);
        _outline->SetEnabled(false);
    }

    // Press, grip and release are handled in this order, so a press and a release seen in the same
    // frame still pick the body up and throw it.
    void Update() override {
        if (engine::Input::GetMouseButtonDown(0))
            TryPickUp();
        if (_held.Get() != nullptr)
            ShowGrip();
        if (engine::Input::GetMouseButtonUp(0))
            Throw();
        // A body destroyed while held (the room was reset) is simply let go.
        if (_held.Get() == nullptr && _joint->ConnectedBody() == nullptr && _line->Enabled()) {
            _line->SetEnabled(false);
            _outline->SetEnabled(false);
        }
    }

    // Drags at the depth stored by TryPickUp, so the body keeps its distance from the camera plane
    // while the pointer moves.
    void FixedUpdate() override {
        if (_held.Get() == nullptr)
            return;
        engine::Camera* camera = engine::Camera::Main();
        const engine::Vector2 pointer = engine::Input::MousePosition();
        // A pointer position that is not finite would send the connector to a place that is not
        // finite either; it stays where it is for this step.
        if (camera == nullptr || !std::isfinite(pointer.x) || !std::isfinite(pointer.y))
            return;
        const Vector3 target = camera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, _depth));
        const Vector3 at = _connector->Position();
        // Capped at 1, because a step longer than 1/7 s would carry the connector past the
        // pointer: 0.2 s gives 1.4, which is cut to 1.
        const float share = std::min(1.0f, FOLLOW_RATE * engine::Time::FixedDeltaTime());
        _connector->MovePosition(at + (target - at) * share);
    }

private:
    // Grips the body under the pointer. Each early return leaves the joint, the line and _held
    // untouched, so a press that finds nothing has no effect.
    void TryPickUp() {
        engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
        // A press on the reset button belongs to the UI; without this test it would also reach the
        // room behind the button.
        if (events != nullptr && events->IsPointerOverGameObject())
            return;
        engine::Camera* camera = engine::Camera::Main();
        const engine::Vector2 pointer = engine::Input::MousePosition();
        if (camera == nullptr || !std::isfinite(pointer.x) || !std::isfinite(pointer.y))
            return;
        engine::RaycastHit hit;
        // The order matters: hit is read only once Raycast has returned true. Walls and other
        // things without a movable body are passed over.
        if (!engine::Physics::Raycast(camera->ScreenPointToRay(Vector3(pointer.x, pointer.y, 0)), &hit) ||
            hit.rigidbody == nullptr || hit.rigidbody->IsKinematic())
            return;
        // Depth of the grip point as the camera sees it. FixedUpdate gives it back to
        // ScreenToWorldPoint, so a pointer at rest maps onto the point that was gripped.
        _depth = camera->WorldToScreenPoint(hit.point).z;
        // The connector jumps to the grip point, then takes the body by it.
        _connector->GetTransform().SetPosition(hit.point);
        // Both the transform and the body are placed before the joint is connected; otherwise it
        // would take hold with the connector still where the last drag ended.
        _connector->SetPosition(hit.point);
        _joint->SetConnectedBody(hit.rigidbody);
        _held = hit.rigidbody;
        // A vector of MeshRenderer pointers does not convert to one of Renderer pointers, so they
        // are copied one by one.
        std::vector<engine::Renderer*> renderers;
        for (engine::MeshRenderer* r :
             hit.rigidbody->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>())
            renderers.push_back(r);
        _outline->Setup(renderers);
        _outline->SetEnabled(true);
        _line->SetEnabled(true);
        engine::Log::Info("Demo: picked up {0}", hit.rigidbody->Name());
    }

    // Update calls this only while _held is alive, so body is not tested again. The joint's anchor
    // is local to the body, hence TransformPoint for the far end of the line.
    void ShowGrip() {
        engine::Rigidbody* body = _held.Get();
        _line->SetPosition(0, _connector->Position());
        _line->SetPosition(1, body->GetTransform().TransformPoint(_joint->ConnectedAnchor()));
    }

    // Runs on every release, even when nothing was picked up, and lets go in all cases. No push is
    // added: the speed is what the drag has already given the body.
    void Throw() {
        // Fetched before _held is cleared, since the counting and the dust below still need the
        // body.
        engine::Rigidbody* body = _held.Get();
        _joint->SetConnectedBody(nullptr);
        _held = nullptr;
        _line->SetEnabled(false);
        _outline->SetEnabled(false);
        if (body == nullptr)
            return;
        const float speed = body->Velocity().Magnitude();
        ++_stats->Throws;
        _stats->Fastest = std::max(_stats->Fastest, speed);
        engine::Log::Info("Demo: threw {0} at {1:0.0} m/s", body->Name(), speed);
        // The dust is optional: without that object, or without particles on it, the throw is
        // still counted and logged.
        if (engine::GameObject* dust = engine::GameObject::Find("DemoDust")) {
            if (auto* particles = dust->GetComponent<engine::ParticleSystem>()) {
                dust->GetTransform().SetPosition(body->Position());
                // Stopped before it is played, so a puff still running from the last throw starts
                // over at the new place.
                particles->Stop();
                particles->Play();
            }
        }
    }

    DemoStats* _stats;
    // Update and FixedUpdate use these pointers without a test, so Awake has to run before them.
    engine::Rigidbody* _connector = nullptr;
    engine::ConfigurableJoint* _joint = nullptr;
    engine::LineRenderer* _line = nullptr;
    engine::MeshOutline* _outline = nullptr;
    // A Ref and not a plain pointer, because a room reset can destroy the body in mid-drag.
    engine::Ref<engine::Rigidbody> _held;
    // Set at each pick-up and read only while something is held.
    float _depth = 0.0f;
};

// Keeps the counter text up to date.
class DemoScore : public engine::Component {
public:
    ENGINE_COMPONENT(DemoScore)

    DemoScore(DemoStats& stats, engine::ui::Text& text) : _stats(&stats), _text(&text) {}

    // Compares with what is on screen and rebuilds the text only after a throw or a reset has
    // changed a value.
    void Update() override {
        if (_stats->Throws == _shownThrows && _stats->Fastest == _shownFastest)
            return;
        _shownThrows = _stats->Throws;
        _shownFastest = _stats->Fastest;
        _text->SetText(
            engine::Format("Throws: <b>{0}</b>   fastest: <b>{1:0.0}</b> m/s", _shownThrows, _shownFastest));
    }

private:
    DemoStats* _stats;
    engine::ui::Text* _text;
    // Neither value can be negative, so -1 differs from the starting zeros and the first Update
    // writes the text before any throw.
    int _shownThrows = -1;
    float _shownFastest = -1.0f;
};

// Anchors and pivot are one and the same point, so position is the offset of the box's own anchor
// point from the parent's, and size is its full size.
engine::ui::RectTransform& UiBox(const char* name, engine::Transform& parent, const Vector2& anchor,
                                 const Vector2& position, const Vector2& size) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.SetLayer(engine::LayerMask::NameToLayer("UI"));
    auto& rect = go.ReplaceTransform<engine::ui::RectTransform>();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::ui::Text& UiText(engine::Transform& parent, const char* name, const Vector2& anchor,
                         const Vector2& position, const Vector2& size, float fontSize,
                         engine::ui::TextAnchor align) {
    engine::ui::Text& text =
        UiBox(name, parent, anchor, position, size).GetGameObject().AddComponent<engine::ui::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(align);
    // Text lets the pointer through: a press on the label reaches the button, and the title does
    // not block bodies behind it.
    text.SetRaycastTarget(false);
    return text;
}

class Demo final : public Game {
public:
    explicit Demo(const fs::path& content) : _assets(content) {
        engine::FieldCopier::Install();
        _room = _assets.LoadTemplate(ROOM_KEY);
        SpawnRoom();
        BuildUi();
        // Made outside the room instance, so a reset that releases the room leaves the grabber in
        // place.
        engine::GameObject::Create("Demo").AddComponent<DemoGrabber>(_stats);
        engine::Log::Info("Demo: started from {0}", content.string());
    }

private:
    // Serves the first spawn, when _instance is still empty, and each reset, when the old room is
    // released before the next is made from the same template.
    void SpawnRoom() {
        if (engine::GameObject* old = _instance.Get())
            _assets.ReleaseInstance(*old);
        _instance = &_assets.Instantiate(_room);
    }

    void BuildUi() {
        engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::ui::Canvas>();
        auto& scaler = canvasObject.AddComponent<engine::ui::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        // Width and height count equally. A 540 x 960 screen is half the reference both ways, so
        // the UI is drawn at half size.
        scaler.SetMatchWidthOrHeight(0.5f);
        canvasObject.AddComponent<engine::ui::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        engine::Transform& root = canvasObject.GetTransform();

        engine::ui::Text& title =
            UiText(root, "Title", {0.5f, 1}, {0, -60}, {980, 200}, 52, engine::ui::TextAnchor::UpperCenter);
        title.SetColor(Color(0.1f, 0.12f, 0.2f, 1));
        title.SetText(
            "<b>Platform demo</b>\n<size=38>Pick up the ragdoll or a prop, swing it and let go</size>");
        engine::ui::Text& score =
            UiText(root, "Score", {0.5f, 1}, {0, -270}, {980, 60}, 40, engine::ui::TextAnchor::UpperCenter);
        score.SetColor(Color(0.15f, 0.2f, 0.35f, 1));
        canvasObject.AddComponent<DemoScore>(_stats, score);

        // Its centre lies 90 + 130 / 2 = 155 units above the lower edge, which is about pixel 78
        // on a 540 x 960 screen.
        engine::ui::RectTransform& buttonRect = UiBox("ResetButton", root, {0.5f, 0}, {0, 90}, {460, 130});
        engine::ui::Image& image = buttonRect.GetGameObject().AddComponent<engine::ui::Image>();
        image.SetColor(Color(0.95f, 0.55f, 0.2f, 1));
        engine::ui::Button& button = buttonRect.GetGameObject().AddComponent<engine::ui::Button>();
        engine::ui::Text& label = UiText(buttonRect, "Label", {0.5f, 0.5f}, {0, 0}, {460, 130}, 48,
                                         engine::ui::TextAnchor::MiddleCenter);
        label.SetColor(Color(1, 1, 1, 1));
        label.SetText("<b>Reset the room</b>");
        button.OnClick().Add([this] {
            SpawnRoom();
            // Assigned in place, since the grabber and the score keep this struct's address; the
            // next DemoScore update sees the zeros and shows them.
            _stats = DemoStats{};
            engine::Log::Info("Demo: room reset");
        });
    }

    // Declared first, so it is destroyed last, after the template and the instance handle that
    // came from it.
    engine::Assets _assets;
    std::shared_ptr<engine::Template> _room;
    engine::Ref<engine::GameObject> _instance;
    DemoStats _stats;
};

// Uses the overload with an error code, so a folder that is missing or can't be read counts as a
// no and does not throw.
bool HasDemo(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "templates" / (std::string(ROOM_KEY) + ".json"), error);
}

}  // namespace

fs::path DemoContentRoot() {
    std::error_code error;
    // Where the link can't be read, the error is set and the walk up the folders is skipped.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (fs::path folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
            if (HasDemo(folder / "content"))
                return folder / "content";
            // The root is its own parent, so without this break the loop would never end.
            if (folder == folder.root_path())
                break;
        }
    }
#ifdef CATGAME_CONTENT_DIR
    if (HasDemo(CATGAME_CONTENT_DIR))
        return CATGAME_CONTENT_DIR;
#endif
    // The last resort, returned without a test and relative to the working directory.
    return fs::path("content");
}

std::unique_ptr<Game> CreateDemo(AppContext& /*context*/) {
    return std::make_unique<Demo>(DemoContentRoot());
}

}  // namespace app
