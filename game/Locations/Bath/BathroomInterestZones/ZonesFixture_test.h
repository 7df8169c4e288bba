/*
 * Builds a cut-down bathroom from the location's JSON, puts it into a test scene, and lets tests
 * read zone weights while they work the doors. The constructor filters the location file into a
 * new root with two children, Props and InterestZones, loads that as a template and instantiates
 * it. Lookups go by path from that root, so the object names in the location file must match the
 * paths used here. The destructor takes the objects out again and still runs the scene, so the
 * scene must outlive the fixture.
 */
#pragma once

// The shipped bathroom's watched objects (its Props entries for the cabins, the mushrooms and the puddle)
// with its interest zones as the location writes them, in the bathroom test scene. Included by tests and
// benchmarks only.

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/TemplateLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonValue.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabinDoors.h"
#include "game/Locations/Bath/Testing_test.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/InterestZones/InterestZone.h"

namespace game::Locations::Bath::BathroomInterestZones::Testing {

class ZonesFixture {
public:
    explicit ZonesFixture(Bath::Testing::BathScene& scene) : _scene(scene) {
        const engine::JsonValue location = engine::JsonValue::Parse(
            Read(std::string(CATGAME_SOURCE_CONTENT_DIR) + "/templates/PF_Bathroom_Location.json"));
        // An empty Props object under the same name, so the kept entries are still found at paths
        // such as `Props/Cabin_01` while the other props are left out.
        engine::JsonValue props = engine::JsonValue::Parse(R"({"name": "Props", "children": []})");
        engine::JsonValue zones;
        for (const engine::JsonValue& child : location.Find("children")->AsArray()) {
            const std::string name = child.Find("name")->AsString();
            if (name == "InterestZones") {
                // Kept as a separate value because it is edited below, while `location` is const.
                zones = child;
            }
            if (name != "Props") {
                continue;
            }
            for (const engine::JsonValue& entry : child.Find("children")->AsArray()) {
                const std::string entryName = entry.Find("name")->AsString();
                // A zone that watches some other prop needs that prop's name added here, or its
                // object will be absent from the scene.
                if (entryName == "LockedCabin" || entryName == "Cabin_01" || entryName == "Cabin_02" ||
                    entryName == "Mushrooms_01" || entryName == "UrinePuddle_01") {
                    props.Find("children")->AsArray().push_back(entry);
                }
            }
        }
        // The zone set registers with the positioning service; the zones are read here directly.
        auto& members = zones.AsObject();
        // Only the InterestZones object itself loses its components; its children keep theirs,
        // which is what Zones() and Weight() look for.
        std::erase_if(members, [](const engine::JsonValue::Member& m) { return m.first == "components"; });
        engine::JsonValue root = engine::JsonValue::Parse(R"({"name": "Bathroom", "children": []})");
        root.Find("children")->AsArray().push_back(props);
        root.Find("children")->AsArray().push_back(zones);
        // Storing the assembled root under its key first means the loader's lookup finds it there
        // and does not try to read a file of that name.
        _files["BathroomZones"] = std::make_shared<engine::JsonValue>(std::move(root));
        // The nested templates are the shipped files.
        engine::TemplateLoader loader(
            [this](std::string_view key) -> const engine::JsonValue& {
                // An unknown key inserts a null pointer, which is then filled from disk. The value
                // sits behind a shared pointer in the map, so the returned reference stays good
                // when later lookups add more entries.
                auto& file = _files[std::string(key)];
                if (!file) {
                    file = std::make_shared<engine::JsonValue>(
                        engine::JsonValue::Parse(Read(std::string(CATGAME_SOURCE_CONTENT_DIR) +
                                                      "/templates/" + std::string(key) + ".json")));
                }
                return *file;
            },
            [](std::string_view key) { return std::string(key) + ".json"; },
            [this](std::string_view nested) -> std::shared_ptr<const engine::Template> {
                return _scene.game.cat.assets.LoadTemplate(std::string(nested));
            });
        _template = loader.Load("BathroomZones");
        engine::InstantiateParams params;
        // Injection happens before the components wake, so code in Awake can already use its
        // services.
        params.beforeAwake = [this](engine::GameObject& object) { _scene.bath->InjectInstance(object); };
        root_ = &engine::Instantiate(_template->Root(), params);
        // Gives work put off until after instantiation, such as Start, a chance to run before a
        // test reads a weight.
        _scene.Frames(2);
    }
    ~ZonesFixture() {
        engine::Object::Destroy(*root_);
        // The extra frame lets a deferred destruction finish while the scene is still alive.
        _scene.Frames(1);
    }
    std::vector<engine::Ref<InterestZones::InterestZone>> Zones() const {
        std::vector<engine::Ref<InterestZones::InterestZone>> zones;
        for (auto* zone : root_->GetTransform()
                              .Find("InterestZones")
                              ->GetGameObject()
                              .GetComponentsInChildren<InterestZones::InterestZone>(true)) {
            zones.emplace_back(zone);
        }
        return zones;
    }
    // Takes the zone's path below InterestZones. Neither the object nor its component is checked,
    // so both must exist.
    float Weight(const std::string& zone) const {
        return root_->GetTransform()
            .Find("InterestZones/" + zone)
            ->GetGameObject()
            .GetComponent<InterestZones::InterestZone>()
            ->Weight();
    }
    // Takes a path below Props, such as `LockedCabin/Doors`, under the same precondition as
    // Weight(): the object and a component of type T must be there.
    template <class T>
    T& Get(const std::string& path) const {
        return *root_->GetTransform().Find("Props/" + path)->GetGameObject().GetComponent<T>();
    }
    // The block is cleared and interaction enabled before the state change is asked for; the scene
    // then runs for 1.5 seconds so that later reads come after the movement.
    void OpenLockedCabinDoors() {
        auto& doors = Get<SkibidiCabin::ToiletHeadCabinDoors>("LockedCabin/Doors");
        doors.SetBlockState(false);
        doors.SetInteractionState(true);
        doors.ChangeState();
        _scene.Seconds(1.5f);
    }
    // Goes through the left door's clickable, as a tap would, so the click handlers run too.
    // `Cabin_01` resolves to `Props/Cabin_01/LeftDoor`.
    void ClickCabinDoor(const std::string& cabin) {
        root_->GetTransform()
            .Find("Props/" + cabin + "/LeftDoor")
            ->GetGameObject()
            .GetComponent<Cat::PropsInteraction::ClickableObject>()
            ->Click();
        _scene.Seconds(0.7f);
    }

private:
    // A file that can't be opened gives an empty string and no error here, so a wrong content path
    // first shows up when the text is parsed.
    static std::string Read(const std::string& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    Bath::Testing::BathScene& _scene;
    std::map<std::string, std::shared_ptr<engine::JsonValue>> _files;
    std::shared_ptr<engine::Template> _template;
    engine::GameObject* root_ = nullptr;
};

}  // namespace game::Locations::Bath::BathroomInterestZones::Testing
