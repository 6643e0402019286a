#pragma once
#include "MyServices/Currency/CurrencyID.h"

namespace Configs {

// What destroying one object of a kind pays in one currency.
struct CurrencyPair {
    MyServices::CurrencyID currencyID = MyServices::CurrencyID::Unknown;
    int amount = 0;
};

template <class V> void Visit(V& v, CurrencyPair& r) {
    v("currencyID", r.currencyID);
    v("amount", r.amount);
}

} // namespace Configs
