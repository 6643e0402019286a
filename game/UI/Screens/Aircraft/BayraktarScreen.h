/*
 * A type of its own, adding nothing to the inherited cockpit.
 */
#pragma once
#include "UI/Screens/Aircraft/AircraftScreen.h"

namespace UI {

class BayraktarScreen : public AircraftScreen {};

} // namespace UI
