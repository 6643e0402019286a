/*
 * Reads and changes currency balances in a player data tree and mirrors the live ones to
 * registered texts. The amount operations share GetCurrencyEntity, which picks the tree through
 * Target. An announced AddCurrency raises CurrencyAdded, whose first listener redraws that
 * currency's texts; SetCurrencyAmount leaves them alone.
 */
#include "MyServices/Currency/CurrencyService.h"

#include "Data/DataHolder.h"
#include "Helpers/TextHelper.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace MyServices {

CurrencyService::CurrencyService(StaticDataService* staticDataService)
    : _staticDataService(staticDataService) {
    // First listener: every listener added later already sees refreshed texts.
    CurrencyAdded.AddListener([this](CurrencyID id) { UpdateCurrentTexts(id); });
}

Data::CurrencyData& CurrencyService::CurrencyData() {
    return Target(nullptr).currencyData;
}

Data::DataHolder& CurrencyService::Target(Data::DataHolder* customDataHolder) {
    // Without a custom tree the data service must already have its holder, since the pointer is
    // dereferenced here.
    return customDataHolder ? *customDataHolder : *_staticDataService->GetDataHolder();
}

Data::CurrencyEntity& CurrencyService::GetCurrencyEntity(CurrencyID id, Data::DataHolder* customDataHolder) {
    auto& entities = Target(customDataHolder).currencyData.currencyEntities;
    for (auto& entity : entities)
        if (entity.currencyID == id)
            return entity;
    // Even a plain read through GetCurrencyAmount can get here, so asking for an unused currency
    // adds a zero entry to the tree.
    entities.push_back(Data::CurrencyEntity{id, 0.f});
    return entities.back();
}

float CurrencyService::GetCurrencyAmount(CurrencyID id, Data::DataHolder* customDataHolder) {
    return GetCurrencyEntity(id, customDataHolder).amount;
}

void CurrencyService::SetCurrencyAmount(CurrencyID id, float amount, Data::DataHolder* customDataHolder) {
    GetCurrencyEntity(id, customDataHolder).amount = amount;
}

void CurrencyService::AddCurrency(CurrencyID id, float amount, Data::DataHolder* customDataHolder,
                                  bool invokeEvent) {
    Data::CurrencyEntity& entity = GetCurrencyEntity(id, customDataHolder);
    entity.amount += amount;
    engine::Log::Info("Currency {0} added: +{1}. Total {2}", id, amount, entity.amount);
    // With invokeEvent false the registered texts keep the old number until the next
    // UpdateCurrentTexts for this currency.
    if (invokeEvent)
        CurrencyAdded.Invoke(id);
}

// Adding the same text twice stores two handles; one RemoveCurrencyText call drops both.
void CurrencyService::AddCurrencyText(CurrencyID id, engine::ui::Text* text) {
    currentCurrencyTexts[id].emplace_back(text);
    UpdateCurrentTexts(id);
}

void CurrencyService::RemoveCurrencyText(CurrencyID id, engine::ui::Text* text) {
    auto it = currentCurrencyTexts.find(id);
    if (it == currentCurrencyTexts.end())
        return;
    auto& texts = it->second;
    // Drops the text, and with it any handle whose text is already gone.
    std::erase_if(texts, [text](const engine::Ref<engine::ui::Text>& t) { return !t || t.Get() == text; });
}

void CurrencyService::UpdateCurrentTexts(CurrencyID id) {
    auto it = currentCurrencyTexts.find(id);
    if (it == currentCurrencyTexts.end())
        return;
    // Formatted once for all texts of the currency, after the early return, so a currency without
    // a list costs no lookup of its balance.
    const std::string shown = Helpers::TextHelper::FormatCurrency(GetCurrencyAmount(id), id);
    for (auto& text : it->second)
        if (auto* t = text.Get())
            t->SetText(shown);
}

} // namespace MyServices
