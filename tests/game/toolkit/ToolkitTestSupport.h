#pragma once
#include "tests/engine/analytics/TempDataFolder.h"

#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/EventsObserver.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace toolkit_testing {

// The toolkit's singletons reset around every test, its log outlet switched on so tests can read what it
// says, and a data folder of the test's own.
class ToolkitTest : public ::testing::Test {
protected:
    // Resets before any member of a derived fixture reaches for a singleton.
    ToolkitTest();
    void SetUp() override {}
    void TearDown() override;

    // Steps the engine's clock by whole frames of 1/60 s until at least `seconds` passed.
    void Step(double seconds);

    // Makes a content folder whose toolkit settings are the shipped ones after `edit`, and points the
    // resources at it.
    void UseSettings(const std::function<void(rapidjson::Document&)>& edit);
    // A key list encrypted with the shipped cipher values.
    static std::string EncryptedKeyList(const std::map<std::string, std::string>& keys);
    // The shipped key list with `name` taken out (or set to empty text when `keepEmpty`).
    static std::map<std::string, std::string> ShippedKeysWithout(const std::string& name,
                                                                 bool keepEmpty = false);

    engine::testing::TempDataFolder data;
    std::unique_ptr<engine::testing::TempDataFolder> content;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

// Records, in order, every raise of the named events of the first family.
struct BusRecorder {
    std::vector<std::string> calls;
    void Listen(const std::string& eventName);
};

} // namespace toolkit_testing
