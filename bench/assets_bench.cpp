/*
 * Builds a large template as JSON text, writes it to a fresh temporary folder, loads it once
 * through Assets and then times Instantiate alone. Part is the component the JSON names, so it is
 * registered before the load. Each copy is released, and a frame run, with the clock stopped.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/json/FieldVisitor.h"

namespace assets_bench {

class Part : public engine::Component {
    ENGINE_COMPONENT(Part)
public:
    float _mass = 1;
    int _index = 0;
    std::vector<std::string> _tags;
    engine::Ref<engine::Transform> _root;
    ENGINE_FIELDS(Part);
};

void Part::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_mass));
    v(ENGINE_FIELD(_index));
    v(ENGINE_FIELD(_tags));
    v(ENGINE_FIELD(_root));
}

// Instantiating a template of 200 objects (a root, 18 groups of 1 + 10 and one more), each with a component
// of four serialized fields, one a reference into the template. Target: under 2 ms.
void BM_InstantiateTemplate200Objects(benchmark::State& state) {
    engine::ComponentRegistry::Register<Part>();
    std::string pattern = (std::filesystem::temp_directory_path() / "assets-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern holds the path of the folder it
    // created.
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::create_directories(std::filesystem::path(pattern) / "templates");
    auto part = [](std::string& out, int index) {
        out += R"({"type": "Part", "fields": {"_mass": 2.5, "_index": )";
        out += std::to_string(index);
        out += R"(, "_tags": ["a", "b"], "_root": ""}})";
    };
    std::string text = R"({"name": "Big", "components": [)";
    // Numbers the parts through _index and ends as the object total: 1 root + 18 groups * 11 + 1
    // last = 200.
    int count = 0;
    part(text, count++);
    text += R"(], "children": [)";
    for (int group = 0; group < 18; ++group) {
        // The comma goes before each group but the first, which keeps the JSON array valid; the
        // leaves do the same.
        text += group > 0 ? R"(,{"name": "G)" : R"({"name": "G)";
        text += std::to_string(group);
        text += R"(", "position": {"x": 1}, "components": [)";
        part(text, count++);
        text += R"(], "children": [)";
        for (int leaf = 0; leaf < 10; ++leaf) {
            text += leaf > 0 ? R"(,{"name": "L)" : R"({"name": "L)";
            text += std::to_string(leaf);
            text += R"(", "components": [)";
            part(text, count++);
            text += "]}";
        }
        text += "]}";
    }
    text += R"(, {"name": "Last", "components": [)";
    part(text, count++);
    text += "]}]}";
    // The unnamed stream closes at the end of this statement, so the whole text is in the file
    // before LoadTemplate reads it.
    std::ofstream(std::filesystem::path(pattern) / "templates" / "PF_Big.json") << text;
    {
        // The inner block destroys the assets, then the runtime, before the folder is removed.
        engine::Runtime runtime;
        engine::Assets assets(pattern);
        auto big = assets.LoadTemplate("PF_Big");
        for (auto _ : state) {
            engine::GameObject& instance = assets.Instantiate(big);
            state.PauseTiming();
            assets.ReleaseInstance(instance);
            runtime.Frame(1.0f / 60.0f);
            state.ResumeTiming();
        }
        state.counters["objects"] = count;
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_InstantiateTemplate200Objects)->Unit(benchmark::kMicrosecond);

}  // namespace assets_bench
