/*
 * Looks up the static-data service for derived classes, which need SetDataService to run before
 * they use the pointer.
 */
#include "MyServices/SaveReadData/LocalDataService.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"

namespace MyServices {

void LocalDataService::SetDataService() {
    staticDataService = Infrastructure::AllServices::Container().Single<StaticDataService>();
}

} // namespace MyServices
