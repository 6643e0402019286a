#include "Data/DataHolder.h"

#include "Helpers/DataHelper.h"

namespace Data {

DataHolder DataHolder::CreateFresh() {
    DataHolder fresh;
    fresh.aircraftsData = Helpers::DataHelper::CreateAircraftsData();
    fresh.boostersData = Helpers::DataHelper::CreateBoostersData();
    fresh.baseUnitsPackData = Helpers::DataHelper::CreateBasePackData();
    return fresh;
}

} // namespace Data
