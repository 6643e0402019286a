/*
 * A separate type for this cockpit; all behaviour is inherited unchanged.
 */
#pragma once
#include "UI/Screens/Aircraft/AircraftScreen.h"

namespace UI {

class ApacheScreen : public AircraftScreen {};

} // namespace UI
