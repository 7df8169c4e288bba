/*
 * Builds a soap object from its catalogue entry: it looks the kind up, instantiates the entry's
 * template, switches the object off and gives its Soap the entry. Each failure ends in a null
 * result rather than an exception derived from std::exception, so callers have to check for null.
 */
#include "game/Care/WashingZone/SoapFactory.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Care/WashingZone/Soap.h"

namespace game::WashingZone {

Soap* SoapFactory::CreateSoap(SoapType type, engine::Transform* parent) {
    // Holding the shared pointer for the whole call keeps the entry that data points to alive.
    const std::shared_ptr<SoapConfig> config = Get<SoapConfig>();
    const SoapConfigData* data = config ? config->GetSoapData(type) : nullptr;
    if (!data || data->SoapTemplate.IsEmpty()) {
        engine::Log::Warning("SoapFactory: no soap template for {0}", ToString(type));
        return nullptr;
    }
    engine::Assets* assets = engine::Assets::TryCurrent();
    if (!assets) {
        return nullptr;
    }
    try {
        engine::InstantiateParams params;
        params.parent = parent;
        engine::GameObject& object =
            assets->Instantiate(assets->LoadTemplate(data->SoapTemplate.Key()), params);
        object.SetActive(false);
        Soap* soap = object.GetComponent<Soap>();
        // The object already exists at this point, so it is destroyed; otherwise a useless copy
        // would stay under the parent.
        if (!soap) {
            engine::Log::Warning("SoapFactory: {0} has no Soap", data->SoapTemplate);
            engine::Object::Destroy(object);
            return nullptr;
        }
        soap->SetData(*data);
        return soap;
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "SoapFactory: " + data->SoapTemplate.Key());
        return nullptr;
    }
}

}  // namespace game::WashingZone
