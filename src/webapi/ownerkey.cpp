/*
 * Reads the owner key from the product settings singleton, defaulting to an empty string.
 */
#include "ownerkey.h"

#include "productapplicationsettings.h"

namespace JsonRpcApi {

QString ownerKey()
{
    return ProductApplicationSettings::instance()
        ->pValueP(ProductApplicationSettings::OwnerKey, QString())
        .toString();
}

} // namespace JsonRpcApi
