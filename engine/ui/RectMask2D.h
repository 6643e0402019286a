#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Clips everything below it to its rectangle (drawn and touchable only inside).
class RectMask2D : public Component {};

} // namespace engine::ui
