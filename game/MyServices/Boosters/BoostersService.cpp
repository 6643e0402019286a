#include "MyServices/Boosters/BoostersService.h"

namespace MyServices {

void BoostersService::DeclareOtherServices() {}

void BoostersService::Initialize() {
    Service::Initialize();
}

} // namespace MyServices

namespace MyServices {

void BoostersService::ResetBoosters() {}

} // namespace MyServices
