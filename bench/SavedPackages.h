#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/FieldVisitor.h"
#include "game/Core/Services/Saving/ISavingService.h"

namespace bench {

// One saved record of about 500 bytes of JSON.
struct BenchRecord {
    ENGINE_TYPE_NAME(BenchRecord)
    int Id = 0;
    std::string Name;
    std::vector<int> Values;
    ENGINE_FIELDS(BenchRecord);
};

inline void BenchRecord::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Id));
    v(ENGINE_FIELD(Name));
    v(ENGINE_FIELD(Values));
}

using BenchPackage = game::Core::Services::Saving::ISaveContainer<std::vector<BenchRecord>>;

// 50 packages of 40 records, about 20 KB each (1 MB of JSON in all), keyed "package0" to "package49".
inline std::vector<std::shared_ptr<BenchPackage>> FillPackages(
    game::Core::Services::Saving::ISavingService& saving) {
    std::vector<std::shared_ptr<BenchPackage>> packages;
    for (int p = 0; p < 50; ++p) {
        auto package = saving.GetPackage<std::vector<BenchRecord>>("package" + std::to_string(p), {});
        for (int r = 0; r < 40; ++r) {
            BenchRecord record;
            record.Id = r;
            record.Name = std::string(300, 'a' + static_cast<char>(r % 26));
            record.Values.assign(40, p * 1000 + r);
            package->Item().push_back(record);
        }
        packages.push_back(package);
    }
    return packages;
}

}  // namespace bench
