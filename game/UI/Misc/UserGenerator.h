#pragma once
#include <string>
#include <vector>

namespace UI {

// One line of a players' table: the local player or a bot.
struct UserData {
    bool isLocalUser = false;
    std::string userName;
    std::string flagSprite;
};

// Tables of players with bot names around the local player, for leaderboard-like panels.
class UserGenerator {
public:
    static constexpr const char* kLocalUserName = "You";

    // `totalAmount` users; the one at 1-based place `localPlayerPlace` is the local player, every other
    // place i takes the i-th of the first `totalAmount` bot names. Flags are left empty. A place past the
    // names drawn gets a numbered stand-in, so a short names file never leaves a hole in the table.
    static std::vector<UserData> GenerateListOfUserData(int totalAmount, int localPlayerPlace);
    // The local player's flag.
    static std::string UserFlag();
    // One of the configured flags, at random; empty when none is configured.
    static std::string GenerateRandomFlag();
};

} // namespace UI
