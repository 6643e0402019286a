/*
 * Walks through one visit to the home base as a small state machine that the caller advances once
 * per frame. Begin taps the base button, and Tick then goes from entering to opening a unit, to
 * holding its build button or collecting, to closing the window and leaving. Next sets both the
 * phase and the earliest time to act in it, so waits never block the frame. WorthAVisit and the
 * entering phase use the same PickUnit, so both apply the same rules to choose a unit.
 */
#include "BaseVisitor.h"

#include "Configs/BaseUnitsPackConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Base/BaseUnit.h"
#include "Infrastructure/AllServices.h"
#include "Menu/MenuManager.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "UI/Screens/Menu/MenuControlButtonItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UIAutomation.h"

#include <algorithm>

namespace app {
namespace base_visitor {

namespace Automation = engine::ui::Automation;

constexpr const char* kBaseButton = "UIRoot/Controls/MenuControlsScreen/BaseButton";
constexpr const char* kOperationButton = "UIRoot/Controls/MenuControlsScreen/OperationButton";
constexpr const char* kBuildButton = "UIRoot/Windows/BaseUnitPurchaseScreen/Panel/Reached/BuildButton";
constexpr const char* kPurchaseClose = "UIRoot/Windows/BaseUnitPurchaseScreen/Panel/CloseButton";
constexpr const char* kClaimButton = "UIRoot/Windows/BaseUnitActiveScreen/Panel/ClaimButton";
constexpr const char* kActiveClose = "UIRoot/Windows/BaseUnitActiveScreen/Panel/CloseButton";
// Less than this stored is not worth the walk.
constexpr float kWorthCollecting = 1.f;

// Without a currency service the count is 0, which rules out building in PickUnit.
float Gems() {
    auto* currency = Infrastructure::AllServices::Container().Single<MyServices::CurrencyService>();
    return currency ? currency->GetCurrencyAmount(MyServices::CurrencyID::Gem) : 0.f;
}

bool WindowOpen(UI::ScreenType type) {
    auto* screens = Infrastructure::AllServices::Container().Single<MyServices::ScreensService>();
    return screens && screens->GetWindow(type) != nullptr;
}

} // namespace base_visitor

using namespace base_visitor;

// One pass finds all three kinds. A unit that can be finished returns at once, while the first
// candidates of the other two are kept until the end, where collecting wins over pouring. Among
// equals the order of BaseUnits() decides.
std::string BaseVisitor::PickUnit(engine::Engine& engine) {
    auto* menu = engine.FindObjectOfType<Menu::MenuManager>();
    if (!menu)
        return {};
    // As a player chooses: a unit the gems finish building, then a store worth emptying, then gems
    // towards the next unit.
    std::string collect, pour;
    for (GameplayCore::BaseUnit* unit : menu->BaseUnits()) {
        const Data::BaseUnitData* data = unit->BaseUnitData();
        const Configs::BaseUnitConfig* config = unit->BaseUnitConfig();
        if (!data || !config)
            continue;
        const std::string& name = unit->gameObject().name;
        if (data->unlocked) {
            // The store must hold a tenth of its capacity and at least 1: with a capacity of 500
            // that is 50, with a capacity of 5 it is 1 and not 0.5.
            if (collect.empty() && data->currentXp >= std::max(kWorthCollecting, config->xpCapacity * 0.1f))
                collect = name;
            continue;
        }
        if (!unit->IsReachedRequiredLevel() || Gems() < 1.f)
            continue;
        // Gems already paid in count towards the price: at a price of 100 with 70 paid, 30 gems
        // finish the unit.
        if (Gems() >= config->buildPrice - data->currencyAmount)
            return name;
        if (pour.empty())
            pour = name;
    }
    return collect.empty() ? pour : collect;
}

bool BaseVisitor::WorthAVisit(engine::Engine& engine) {
    bool open = false;
    for (UI::MenuControlButtonItem* item : engine.FindObjectsOfType<UI::MenuControlButtonItem>())
        if (item->screenType == UI::ScreenType::MenuBaseScreen)
            open = item->IsUnlocked();
    return open && Automation::IsReachable(engine, kBaseButton) && !PickUnit(engine).empty();
}

// The wait is a minimum: Tick also holds back while the driver is still busy with a gesture.
void BaseVisitor::Next(Phase phase, double now, double wait) {
    _phase = phase;
    _until = now + wait;
}

// Expects an idle driver and no visit under way. The wait gives the camera time to settle before a
// unit's button is looked for.
void BaseVisitor::Begin(engine::Engine& engine, engine::ScriptedInput& driver) {
    engine::Log::Info("autoplay: visiting the base");
    Automation::TapWidget(engine, driver, kBaseButton);
    Next(Phase::Entering, engine.time().unscaledTime, kSettleSeconds);
}

bool BaseVisitor::Tick(engine::Engine& engine, engine::ScriptedInput& driver) {
    const double now = engine.time().unscaledTime;
    if (_phase == Phase::Idle)
        return false;
    // Handled before the wait and idle test below, because the pointer is down throughout this
    // phase and the end of the hold has to be checked on every frame.
    if (_phase == Phase::Holding) {
        // Let go once the unit is built (its window has gone), the gems are spent, or the hold is long
        // enough.
        if (now < _holdUntil && WindowOpen(UI::ScreenType::BaseUnitPurchaseScreen) && Gems() >= 1.f)
            return true;
        driver.Release();
        // Goes through collecting even after a build; with no active-unit window open that phase
        // does nothing and moves on to closing.
        Next(Phase::Collecting, now, kLookSeconds);
        return true;
    }
    if (now < _until || !driver.Idle())
        return true;
    switch (_phase) {
    case Phase::Entering: {
        // Picked afresh, as the units may have changed since WorthAVisit looked. If none is left
        // or its button is out of reach, the visit goes straight to leaving.
        _unit = PickUnit(engine);
        const std::string button = _unit + "/UnitCanvas/OpenButton";
        if (_unit.empty() || !Automation::IsReachable(engine, button)) {
            Next(Phase::Leaving, now, 0.0);
            break;
        }
        engine::Log::Info("autoplay: opening the base unit {0}", _unit);
        Automation::TapWidget(engine, driver, button);
        Next(Phase::Opening, now, kLookSeconds);
        break;
    }
    // The window that opened decides the path: the purchase window with a reachable build button
    // leads to the hold, anything else to collecting.
    case Phase::Opening:
        if (WindowOpen(UI::ScreenType::BaseUnitPurchaseScreen) &&
            Automation::IsReachable(engine, kBuildButton)) {
            engine::Log::Info("autoplay: building the base unit {0}", _unit);
            // The point is dereferenced directly, relying on the reachability test just above.
            // This is a press without a release; the holding phase lets go.
            driver.Press(*Automation::WidgetScreenPoint(engine, kBuildButton));
            _holdUntil = now + kHoldSeconds;
            // Set without Next, since the hold is timed by _holdUntil and not by _until.
            _phase = Phase::Holding;
        } else {
            Next(Phase::Collecting, now, 0.0);
        }
        break;
    case Phase::Collecting:
        if (WindowOpen(UI::ScreenType::BaseUnitActiveScreen) &&
            Automation::IsReachable(engine, kClaimButton)) {
            engine::Log::Info("autoplay: collecting the experience of {0}", _unit);
            Automation::TapWidget(engine, driver, kClaimButton);
        }
        Next(Phase::Closing, now, kLookSeconds);
        break;
    case Phase::Closing:
        // Tries the close buttons of both windows, so this phase needs no record of which one was
        // opened.
        for (const char* close : {kActiveClose, kPurchaseClose})
            if (Automation::IsReachable(engine, close))
                Automation::TapWidget(engine, driver, close);
        Next(Phase::Leaving, now, kSettleSeconds);
        break;
    case Phase::Leaving:
        if (Automation::IsReachable(engine, kOperationButton))
            Automation::TapWidget(engine, driver, kOperationButton);
        _phase = Phase::Idle;
        // False in the same frame as the last tap tells the caller that the visit is over, so it
        // must check the driver before making a gesture of its own.
        return false;
    // Both are dealt with before the switch and are listed so that it covers the whole enum.
    case Phase::Idle:
    case Phase::Holding:
        break;
    }
    return true;
}

} // namespace app
