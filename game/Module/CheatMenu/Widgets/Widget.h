#pragma once
#include "Module/CheatMenu/IWidgetData.h"
#include "engine/core/Component.h"

namespace Module::CheatMenu {

// Base of the panel's widgets: a spawned widget template shows and acts on the description it is given.
class Widget : public engine::Component {
public:
    virtual void Initialize(const IWidgetData& data) = 0;
};

} // namespace Module::CheatMenu
