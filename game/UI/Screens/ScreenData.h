#pragma once

namespace UI {

// Base of the data handed to a window when it is opened (the in-game screen's targets, the aircraft
// screen's aircraft). Windows cast it to their own data class in OnDataSet.
struct ScreenData {
    virtual ~ScreenData() = default;
};

} // namespace UI
