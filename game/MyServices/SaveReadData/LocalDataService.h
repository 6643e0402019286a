#pragma once
#include "Data/DataHolder.h"
#include "Infrastructure/Service.h"

#include <optional>

namespace MyServices {

class StaticDataService;

// Reading, writing and deleting the player's save.
class LocalDataService : public Infrastructure::Service {
public:
    // Takes the static-data service from AllServices for later saves of the live tree.
    void SetDataService();

    // The saved tree, or nothing when there is no save.
    virtual std::optional<Data::DataHolder> GetDataHolder() = 0;
    // Writes `dataHolder`, or the live tree when none is given. False (and an error in the log) when
    // nothing could be written; the previous save is then untouched.
    virtual bool SaveDataFile(const Data::DataHolder* dataHolder = nullptr) = 0;
    virtual void DeleteAllData() = 0;

protected:
    StaticDataService* staticDataService = nullptr;
};

} // namespace MyServices
