/*
 * Gives access to the store-specific calls by reference, so an implementation must have an object
 * to return.
 */
#pragma once

#include "vendors/billing/IAndroidStoreExtensions.h"

namespace vendors::billing {

class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
    virtual IAndroidStoreExtensions& AndroidStore() = 0;
};

}  // namespace vendors::billing
