/*
 * Gives the toolkit tests a known starting state and helpers to edit settings, build key lists and
 * record events. The fixture resets the singletons when it is built and again in TearDown, so a
 * test may change them freely. UseSettings writes a temporary content folder, points the resources
 * at it and then drops the cached settings, so it must run before the code that reads them.
 */
#include "ToolkitTestSupport.h"

#include "Quillo/QuilloToolKit/Runtime/Settings/Encryption.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/ToolkitBuildSettings.h"
#include "Quillo/QuilloToolKit/Runtime/Subscription/SubscriptionsManager.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Resources.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

using namespace Quillo::QuilloToolKit::Runtime;

namespace toolkit_testing {

namespace {

void ResetToolkit() {
    // The toolkit is shut down first, while the bus it is registered on still exists.
    QuilloToolKit::Shutdown();
    EventsObserver::ResetInstance();
    SDKSettings::SetInstance(nullptr);
    ToolkitBuildSettings::Reload();
    // Tests overwrite this static directly, and reloading the settings files alone is not relied
    // on to restore it.
    SubscriptionsManager::_SubscriptionEvery = 5;
}

std::string ShippedFile(const std::string& name) {
    return *engine::FileSystem::ReadAllText(std::string(AIRSTRIKE_CONTENT_DIR) + "/QuilloGames/" + name);
}

} // namespace

ToolkitTest::ToolkitTest() {
    engine::Log::SetConsoleEnabled(false);
    ResetToolkit();
    QuilloGamesLoger::SetEnabled(true);
}

void ToolkitTest::TearDown() {
    ResetToolkit();
    engine::Resources::SetContentFolder("");
    QuilloGamesLoger::SetEnabled(std::nullopt);
    engine::Log::SetConsoleEnabled(true);
}

void ToolkitTest::Step(double seconds) {
    // Measured on the unscaled clock, so a changed time scale does not alter how long a step
    // lasts.
    const double end = engine->time().unscaledTime + seconds;
    while (engine->time().unscaledTime < end)
        engine->RunFrame(1.f / 60.f);
}

void ToolkitTest::UseSettings(const std::function<void(rapidjson::Document&)>& edit) {
    content = std::make_unique<engine::testing::TempDataFolder>(false);
    // These two files are copied unchanged because the new folder replaces the whole content
    // folder; only the key settings are edited.
    for (const char* name : {"ToolkitBuildSettings.json", "LocalAdServiceSettings.json"})
        content->Write(std::string("QuilloGames/") + name, ShippedFile(name));
    rapidjson::Document doc;
    doc.Parse(ShippedFile("SdkKeySettings.json").c_str());
    edit(doc);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    content->Write("QuilloGames/SdkKeySettings.json", buffer.GetString());
    engine::Resources::SetContentFolder(content->Path());
    // Dropped only after the folder has been switched, so that the next access loads the edited
    // copy.
    SDKSettings::SetInstance(nullptr);
    ToolkitBuildSettings::Reload();
}

std::string ToolkitTest::EncryptedKeyList(const std::map<std::string, std::string>& keys) {
    SDKSettings::Keys list;
    for (const auto& [name, key] : keys)
        list.keys.push_back({name, key});
    return *Encryption::AESEncryption(list.ToJson());
}

std::map<std::string, std::string> ToolkitTest::ShippedKeysWithout(const std::string& name, bool keepEmpty) {
    const SDKSettings shipped = SDKSettings::FromJson(ShippedFile("SdkKeySettings.json"), "shipped");
    auto keys = shipped.Decrypt();
    // Indexing also adds the name with empty text if the list did not have it, whereas erase
    // ignores an unknown name.
    if (keepEmpty)
        keys[name].clear();
    else
        keys.erase(name);
    return keys;
}

void BusRecorder::Listen(const std::string& eventName) {
    // The listener keeps a pointer to this recorder and is not removed here, so the recorder must
    // stay at its address for as long as the event can be raised.
    EventsObserver::Instance().RegisterAction(eventName,
                                              [this](const std::string& name, const EventObject& value) {
                                                  calls.push_back(name + " " + value.ToString());
                                              });
}

} // namespace toolkit_testing
