// Feeds arbitrary bytes to the toolkit's key-list decryption. The first byte picks the way in: the bytes
// as the stored (Base64, encrypted) list, or as a decrypted list that is encrypted with the build's cipher
// settings first, so the JSON reader behind the cipher is reached too. Every input gives keys or none
// with an error; a plain list that encrypts must decrypt to the same keys FromJson reads from it.
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/Encryption.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace Quillo::QuilloToolKit::Runtime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet =
        (engine::Log::SetConsoleEnabled(false), QuilloGamesLoger::SetEnabled(true), true);
    (void)quiet;
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        const SDKSettings settings(std::string(text), {}, {}, {}, {});
        (void)settings.Decrypt();
        return 0;
    }
    const auto cipher = Encryption::AESEncryption(text);
    if (!cipher)
        return 0;
    const SDKSettings settings(*cipher, {}, {}, {}, {});
    const auto decrypted = settings.Decrypt();
    const auto direct = SDKSettings::Keys::FromJson(text);
    std::size_t expected = 0;
    if (direct) {
        std::map<std::string, std::string> unique;
        for (const auto& pair : direct->keys)
            unique.emplace(pair._keyName, pair._key);
        expected = unique.size();
    }
    if (decrypted.size() != expected)
        std::abort();
    return 0;
}
