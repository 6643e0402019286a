/*
 * Only the type is new; the cockpit logic is inherited.
 */
#pragma once
#include "UI/Screens/Aircraft/AircraftScreen.h"

namespace UI {

class DropDroneScreen : public AircraftScreen {};

} // namespace UI
