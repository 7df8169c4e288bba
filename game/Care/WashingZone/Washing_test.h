/*
 * Builds a washing cat from a JSON template put together as text, so tests can choose the number
 * of regions and bubbles. Ref writes the links between objects, WashingCatJson nests bubbles in
 * regions and regions in the cat, and MakeWashingCat instantiates the result into a container. The
 * paths in the links must match the object names written beside them.
 */
#pragma once

// A washing cat made in code for the washing tests: `regions` bubble regions of `bubbles` bubbles each,
// in a row of trigger boxes, with its reactions model and seat. Included by tests only.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "game/Care/WashingZone/BubbleConfig.h"
#include "game/Care/WashingZone/WashingCat.h"
#include "game/Hud/UI/UiTesting_test.h"

namespace game::WashingZone::Testing {

// Ref("Seat", "Transform") gives {"ref": "Seat", "component": "Transform"}. Nothing is escaped, so
// a path must not contain quotes or backslashes.
inline std::string Ref(const std::string& path, const char* component) {
    return R"({"ref": ")" + path + R"(", "component": ")" + component + R"("})";
}

// The JSON of the washing cat's template.
inline std::string WashingCatJson(int regions, int bubbles) {
    std::string containers;
    std::string regionObjects;
    for (int r = 0; r < regions; ++r) {
        const std::string name = "R" + std::to_string(r);
        const std::string path = "Regions/" + name;
        // The separator goes before each entry except the first, because JSON allows no trailing
        // comma.
        containers += (r ? ", " : "") + Ref(path, "BubbleContainer");
        std::string bubbleRefs;
        std::string bubbleObjects;
        for (int b = 0; b < bubbles; ++b) {
            const std::string bname = "B" + std::to_string(b);
            bubbleRefs += (b ? ", " : "") + Ref(path + "/" + bname, "SoapBubble");
            // The std::string wrapper is needed: the separator and the raw literal after it are
            // both character arrays, which + cannot join.
            bubbleObjects +=
                std::string(b ? ", " : "") + R"({"name": ")" + bname +
                R"(", "components": [{"type": "SoapBubble", "fields": {"_view": )" +
                Ref(path + "/" + bname + "/View", "Transform") + R"(, "_shapedRenderer": )" +
                Ref(path + "/" + bname + "/View", "MeshRenderer") + R"(, "_shapedMeshFilter": )" +
                Ref(path + "/" + bname + "/View", "MeshFilter") +
                R"(}}], "children": [{"name": "View", "components": [{"type": "MeshFilter", "fields": {"_mesh": "Sphere"}}, {"type": "MeshRenderer"}]}]})";
        }
        // Regions stand 0.2 apart from x = -2.0, so region 3 is at -1.4. The boxes are 0.15 wide,
        // which leaves a gap of 0.05 and keeps neighbours from overlapping.
        regionObjects +=
            std::string(r ? ", " : "") + R"({"name": ")" + name + R"(", "position": {"x": )" +
            std::to_string(-2.0f + 0.2f * static_cast<float>(r)) +
            R"(, "y": 1, "z": 0}, "components": [{"type": "BoxCollider", "fields": {"_isTrigger": true, "_size": {"x": 0.15, "y": 0.3, "z": 0.3}}}, {"type": "BubbleContainer", "fields": {"_collider": )" +
            Ref(path, "BoxCollider") + R"(, "_presetedBubbles": [)" + bubbleRefs + R"(]}}], "children": [)" +
            bubbleObjects + "]}";
    }
    // The model and its bubble start inactive, so they are seen as active only after something
    // switches them on.
    return R"({"name": "WashingCat", "components": [{"type": "WashingCat", "fields": {"_bubbleProvider": )" +
           Ref("Regions", "BubbleContainersProvider") + R"(, "_catView": )" +
           Ref("Model", "WashingCatAnimator") + R"(, "_catPosition": )" + Ref("Seat", "Transform") +
           R"(}}], "children": [{"name": "Seat", "position": {"x": 0, "y": 0.5, "z": 0}}, {"name": "Model", "active": false, "components": [{"type": "WashingCatAnimator", "fields": {"_bubbbleSprite": )" +
           Ref("Model/Bubble", "Transform") +
           R"(}}], "children": [{"name": "Bubble", "active": false}]}, {"name": "Regions", "components": [{"type": "BubbleContainersProvider", "fields": {"containers": [)" +
           containers + "]}}], \"children\": [" + regionObjects + "]}]}";
}

// The washing cat injected with a bubble configuration.
inline WashingCat& MakeWashingCat(engine::DiContainer& container, int regions, int bubbles) {
    // Static, so every template made here stays alive until the test program ends; each call adds
    // one.
    static std::vector<std::shared_ptr<engine::Template>> templates;
    templates.push_back(UI::Testing::TemplateFromJson("WashingCat", WashingCatJson(regions, bubbles)));
    engine::GameObject& root = UI::Testing::InstantiateInto(*templates.back(), container);
    // The dereference relies on the JSON above, which puts the WashingCat component on the root
    // object.
    return *root.GetComponent<WashingCat>();
}

}  // namespace game::WashingZone::Testing
