#pragma once
#include "MyServices/Currency/CurrencyID.h"

#include <vector>

namespace Data {

struct CurrencyEntity {
    MyServices::CurrencyID currencyID = MyServices::CurrencyID::Unknown;
    // Cash and gems move by whole numbers; experience from base units accrues fractionally.
    float amount = 0.f;
};

template <class V> void Visit(V& v, CurrencyEntity& r) {
    v("currencyID", r.currencyID);
    v("amount", r.amount);
}

// At most one entity per currency, appended on first use, so the list is in order of first use.
struct CurrencyData {
    std::vector<CurrencyEntity> currencyEntities;

    CurrencyEntity* GetCurrencyEntity(MyServices::CurrencyID id) {
        for (auto& entity : currencyEntities)
            if (entity.currencyID == id)
                return &entity;
        return nullptr;
    }
    const CurrencyEntity* GetCurrencyEntity(MyServices::CurrencyID id) const {
        return const_cast<CurrencyData*>(this)->GetCurrencyEntity(id);
    }
};

template <class V> void Visit(V& v, CurrencyData& r) {
    v("currencyEntities", r.currencyEntities);
}

} // namespace Data
