#pragma once
#include "Data/DataHolder.h"
#include "Infrastructure/Service.h"
#include "UI/Screens/ScreenType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Configs {
struct MainGameConfig;
}

namespace MyServices {

// Owns the read-only configuration and the one live player-data tree for the whole run, and the
// generated nicknames. Everything else reaches both through it.
class StaticDataService : public Infrastructure::Service {
public:
    // How many nicknames LoadStaticData draws.
    static constexpr int kNickNamesCount = 240;

    StaticDataService();
    ~StaticDataService() override;

    // Null until a configuration is set (LoadStaticData does so at start-up).
    const Configs::MainGameConfig* GetMainGameConfig() const { return _mainGameConfig.get(); }
    void SetMainGameConfig(std::unique_ptr<Configs::MainGameConfig> config);

    // The live tree. It always exists (empty until LoadStaticData) and stays at one address, so services
    // may keep pointers into it.
    Data::DataHolder* GetDataHolder() { return &_dataHolder; }
    const Data::DataHolder* GetDataHolder() const { return &_dataHolder; }
    void SetDataHolder(Data::DataHolder dataHolder) { _dataHolder = std::move(dataHolder); }

    // The saved tree from the local data service, or a fresh one when there is none; then the
    // nicknames. Implementations load the configuration first.
    virtual void LoadStaticData();
    virtual void LoadNickNames(int count) = 0;

    // The first `amount` drawn nicknames (fewer when fewer were drawn); the same names on every call.
    std::vector<std::string> GetNickNames(int amount) const;

    // The template name of the first configured screen of this type, or nothing.
    std::optional<std::string> LoadWindow(UI::ScreenType screenType) const;

protected:
    std::vector<std::string> nickNames;

private:
    std::unique_ptr<Configs::MainGameConfig> _mainGameConfig;
    Data::DataHolder _dataHolder;
};

} // namespace MyServices
