#pragma once
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Ammo/AmmoData.h"

namespace UI {
class ApacheScreen;
}

namespace GameplayCore {

// The helicopter: a salvo of rockets per press, each aimed at its own launch moment's cross-hair with
// a random scatter.
class Apache : public Aircraft {
public:
    void Init(const Configs::AircraftConfig* config) override;
    void Revive() override;
    void InitModules() override;

    // The shots of one press; built on every press, also while the weapon reloads.
    AmmoDataList CreateAmmoData();
    // What the weapon button does.
    void FireAction();
    UI::ApacheScreen* ApacheScreen() const;

private:
    void SubscribeFireButton();
};

} // namespace GameplayCore
