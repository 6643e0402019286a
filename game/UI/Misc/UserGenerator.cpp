/*
 * Makes up the rows of a players' table and picks flags, drawing names and flags from the static
 * data service. The functions keep no state and look the service up on each call; when it or its
 * config is absent they fall back to numbered names or an empty flag.
 */
#include "UI/Misc/UserGenerator.h"

#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/math/Random.h"

#include <fmt/format.h>

namespace UI {
namespace user_generator {

MyServices::StaticDataService* DataService() {
    return Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
}

} // namespace user_generator

std::vector<UserData> UserGenerator::GenerateListOfUserData(int totalAmount, int localPlayerPlace) {
    std::vector<UserData> users;
    // Also keeps a negative amount from turning into a huge size in the reserve below.
    if (totalAmount <= 0)
        return users;
    auto* data = user_generator::DataService();
    const std::vector<std::string> names =
        data ? data->GetNickNames(totalAmount) : std::vector<std::string>{};
    users.reserve(static_cast<std::size_t>(totalAmount));
    for (int place = 1; place <= totalAmount; ++place) {
        UserData user;
        // The local player's place uses up its name. With 5 places, the player at 3 and 4 names,
        // places 1, 2 and 4 take names 0, 1 and 3, and place 5 becomes "Pilot 5". A place outside
        // 1 to totalAmount gives a table without a local player.
        if (place == localPlayerPlace) {
            user.isLocalUser = true;
            user.userName = kLocalUserName;
        } else if (place <= static_cast<int>(names.size())) {
            user.userName = names[static_cast<std::size_t>(place - 1)];
        } else {
            user.userName = fmt::format("Pilot {0}", place);
        }
        users.push_back(std::move(user));
    }
    return users;
}

std::string UserGenerator::UserFlag() {
    auto* data = user_generator::DataService();
    return data && data->GetMainGameConfig() ? data->GetMainGameConfig()->localPlayerFlag : std::string();
}

std::string UserGenerator::GenerateRandomFlag() {
    auto* data = user_generator::DataService();
    const Configs::MainGameConfig* config = data ? data->GetMainGameConfig() : nullptr;
    if (!config || config->allFlags.empty())
        return {};
    // Relies on Range leaving out its upper bound: 3 flags must give 0 to 2.
    const int index = engine::Random::Shared().Range(0, static_cast<int>(config->allFlags.size()));
    return config->allFlags[static_cast<std::size_t>(index)];
}

} // namespace UI
