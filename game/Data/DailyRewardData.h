#pragma once
#include <string>

namespace Data {

struct DailyRewardData {
    // 1-based day of the reward cycle.
    int dayCounter = 1;
    bool claimedToday = false;
    // Start of the current reward day as local date-time text; empty until the first day starts.
    std::string todayDate;
};

template <class V> void Visit(V& v, DailyRewardData& r) {
    v("dayCounter", r.dayCounter);
    v("claimedToday", r.claimedToday);
    v("todayDate", r.todayDate);
}

} // namespace Data
