#pragma once
#include "Infrastructure/Service.h"
#include "MyServices/Currency/CurrencyID.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

#include <map>
#include <vector>

namespace Data {
struct DataHolder;
struct CurrencyData;
struct CurrencyEntity;
} // namespace Data

namespace engine::ui {
class Text;
}

namespace MyServices {

class StaticDataService;

// Keeps the balances inside the player data, changes them, announces every change and keeps the
// on-screen balance texts current. Operations take an optional target tree (the level end's rewarded
// copy); none means the live one.
class CurrencyService : public Infrastructure::Service {
public:
    explicit CurrencyService(StaticDataService* staticDataService);

    // Raised with the currency after every announced change, after the service refreshed its texts.
    engine::Event<CurrencyID> CurrencyAdded;

    Data::CurrencyData& CurrencyData();

    // The entity of `id`, appended with amount 0 on first use.
    Data::CurrencyEntity& GetCurrencyEntity(CurrencyID id, Data::DataHolder* customDataHolder = nullptr);
    float GetCurrencyAmount(CurrencyID id, Data::DataHolder* customDataHolder = nullptr);
    // Sets the balance silently: no event, no log.
    void SetCurrencyAmount(CurrencyID id, float amount, Data::DataHolder* customDataHolder = nullptr);
    // Adds (or, negative, spends) without a lower bound: callers check affordability first.
    void AddCurrency(CurrencyID id, float amount, Data::DataHolder* customDataHolder = nullptr,
                     bool invokeEvent = true);

    // Registers a text as a live display of `id` and shows the balance at once.
    void AddCurrencyText(CurrencyID id, engine::ui::Text* text);
    void RemoveCurrencyText(CurrencyID id, engine::ui::Text* text);
    // Texts show the live balance, also when the change was made on a copy.
    void UpdateCurrentTexts(CurrencyID id);

private:
    Data::DataHolder& Target(Data::DataHolder* customDataHolder);

    StaticDataService* _staticDataService;
    // Handles, so a text destroyed without being removed is skipped instead of written to.
    std::map<CurrencyID, std::vector<engine::Ref<engine::ui::Text>>> currentCurrencyTexts;
};

} // namespace MyServices
