#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Core/Utils/JsonWebRequestWrapper.h"
#include "packages/services-sdk/Perivo/Storage/ITransactionStorage.h"

namespace game::OrbexSdk::Perivo {

// The purchase-tracking service's client, under its address followed by "/api/v2", with the SDK token as
// bearer: POST "/transaction/" and "/transactions-restore/", each limited to 10 seconds. Each body is
// written to the log at information level without the token and with the order id and purchase token
// masked. A task fails when the request fails; a 2xx answer means the service took the report, whatever
// its body (an answer that is not JSON is warned about once).
class PerivoApi {
public:
    static constexpr int TIMEOUT_SECONDS = 10;

    PerivoApi(std::string token, std::string firebaseInstanceId);

    engine::Task<> TryCollectPurchase(const Data::BaseTransactionData& transactionData);
    engine::Task<> TryCollectPurchasesRestore(
        const std::vector<Storage::ITransactionStorage::Record>& transactionDataSet);

    // "token", "idfa", "idfm", "idfv", "appsflyer_uid", then "firebase_instance_id" when there is one.
    engine::JsonValue GetDefaultArgs() const;

private:
    engine::Task<> Send(std::string path, engine::JsonValue body);

    std::string _token;
    std::string _firebaseInstanceId;
    std::shared_ptr<Core::Utils::JsonWebRequestWrapper> _requestWrapper;
    std::shared_ptr<bool> _warnedUnreadableAnswer;
};

}  // namespace game::OrbexSdk::Perivo
