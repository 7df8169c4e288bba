#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/async/Task.h"
#include "engine/json/FieldTraits.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/SaveContainer.h"
#include "game/Core/Services/Saving/SaveKey.h"

namespace game::Core::Services::Saving {

// Typed save packages by key, read once and written on every focus loss. A key is used with one item
// type; a stored package of another type is reported and replaced by the default (its text kept aside).
// The game names its packages by SaveKey<T>, declared once each; the forms taking a name serve tests
// that pin a stored key's text, and generated names.
class ISavingService {
public:
    virtual ~ISavingService() = default;

    // The package under `key`, made with `defaultValue` when none is held (also when its stored text did
    // not decode or holds another type). Every call for the key returns the same handle. Never throws for
    // what the store holds.
    template <class T>
    std::shared_ptr<ISaveContainer<T>> GetPackage(const std::string& key, T defaultValue) {
        std::shared_ptr<void> package =
            GetPackageOfType(key, engine::FieldTypeOf<SaveContainer<T>>(), [&defaultValue] {
                return std::static_pointer_cast<void>(
                    std::make_shared<SaveContainer<T>>(std::move(defaultValue)));
            });
        return std::static_pointer_cast<SaveContainer<T>>(package);
    }

    // The same under a declared key: the item type is the key's.
    template <class T>
    std::shared_ptr<ISaveContainer<T>> GetPackage(const SaveKey<T>& key,
                                                  std::type_identity_t<T> defaultValue) {
        return GetPackage<T>(key.Name(), std::move(defaultValue));
    }

    // Sets the package's Item to `value`, making the package when needed.
    template <class T>
    std::shared_ptr<ISaveContainer<T>> ResetPackage(const std::string& packageKey, T value) {
        std::shared_ptr<ISaveContainer<T>> package = GetPackage<T>(packageKey, value);
        package->SetItem(std::move(value));
        return package;
    }
    template <class T>
    std::shared_ptr<ISaveContainer<T>> ResetPackage(const SaveKey<T>& key, std::type_identity_t<T> value) {
        return ResetPackage<T>(key.Name(), std::move(value));
    }

    // Subscribes to focus changes and reads every stored package; complete when it returns.
    virtual engine::Task<void> Bootstrap() = 0;

    // Writes every package and flushes the preferences store now, as a focus loss does.
    virtual void Save() = 0;

    // For the owner of a package whose decoded item breaks the game's own limits (a negative balance, a
    // bag larger than the game makes): logs a warning with the key and `problem` and keeps the stored
    // text aside, as for a text that does not decode. The owner then mends the item itself.
    virtual void ReportDamaged(const std::string& key, const std::string& problem);
    template <class T>
    void ReportDamaged(const SaveKey<T>& key, const std::string& problem) {
        ReportDamaged(key.Name(), problem);
    }

protected:
    // The package of `packageType` under `key`, made by `make` when none is held.
    virtual std::shared_ptr<void> GetPackageOfType(const std::string& key,
                                                   const engine::FieldType& packageType,
                                                   const std::function<std::shared_ptr<void>()>& make) = 0;
};

}  // namespace game::Core::Services::Saving
