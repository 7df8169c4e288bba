#pragma once

#include <memory>

#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Care/WashingZone/IWashingRepository.h"
#include "game/Core/Services/Saving/ISavingService.h"

namespace game::WashingZone {

// The soap stock in the save package WASHING_SAVE_KEY (the default model when the package is missing).
class WashingRepository final : public IWashingRepository,
                                public engine::IInitializable,
                                public engine::Uses<Core::Services::Saving::ISavingService> {
public:
    void Initialize() override;

    engine::Event<>& OnModelChange() override { return _onModelChange; }
    std::vector<WashingModelItem>& GetModelItems() override;
    void AddSoap(SoapType soapType, std::int32_t amount) override;
    bool GetSoap(SoapType soapType, std::int32_t amount) override;
    // The kind's first item's amount, 0 when there is none.
    std::int32_t GetAmount(SoapType soapType);

private:
    WashingModelItem* Find(SoapType soapType);

    std::shared_ptr<Core::Services::Saving::ISaveContainer<WashingModel>> _package;
    engine::Event<> _onModelChange;
};

}  // namespace game::WashingZone
