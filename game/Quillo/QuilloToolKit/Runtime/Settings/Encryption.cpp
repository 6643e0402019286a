/*
 * Encrypts and decrypts the key list text after checking the cipher values. The short overloads
 * take key and vector from the build settings and pass them to the explicit ones, which do the
 * work. Encryption checks for ASCII, applies AES and then Base64; decryption undoes these in
 * reverse, so each accepts what the other produced under the same values. A failed step logs its
 * reason and returns nullopt.
 */
#include "Quillo/QuilloToolKit/Runtime/Settings/Encryption.h"

#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/ToolkitBuildSettings.h"
#include "engine/platform/Crypto.h"

#include <algorithm>

namespace Quillo::QuilloToolKit::Runtime {

namespace {

// AES-256 needs 32 key bytes and CBC a 16-byte vector; the ASCII test makes one character one
// byte, so text lengths can be compared with these directly.
constexpr size_t KeyLength = 32;
constexpr size_t IvLength = 16;

bool IsAscii(std::string_view text) {
    // The cast matters where char is signed: byte 0xC3 would be -61 there and pass the test, while
    // as unsigned it is 195 and fails. Empty text passes.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The values themselves are never written to the log, only what is wrong with them.
bool CheckCipherSettings(std::string_view key, std::string_view iv) {
    if (key.size() != KeyLength || !IsAscii(key)) {
        QuilloGamesLoger::DebugError("[SDK] Key list cipher key must be " + std::to_string(KeyLength) +
                                     " ASCII characters (keyListCipherKey in " +
                                     ToolkitBuildSettings::ResourceName + " or QUILLO_KEYLIST_KEY); it has " +
                                     std::to_string(key.size()));
        return false;
    }
    if (iv.size() != IvLength || !IsAscii(iv)) {
        QuilloGamesLoger::DebugError("[SDK] Key list initialisation vector must be " +
                                     std::to_string(IvLength) + " ASCII characters (keyListCipherIv in " +
                                     ToolkitBuildSettings::ResourceName + " or QUILLO_KEYLIST_IV); it has " +
                                     std::to_string(iv.size()));
        return false;
    }
    return true;
}

} // namespace

std::optional<std::string> Encryption::AESDecryption(std::string_view inputData) {
    const auto& settings = ToolkitBuildSettings::Current();
    return AESDecryption(inputData, settings.keyListCipherKey, settings.keyListCipherIv);
}

std::optional<std::string> Encryption::AESEncryption(std::string_view plainText) {
    const auto& settings = ToolkitBuildSettings::Current();
    return AESEncryption(plainText, settings.keyListCipherKey, settings.keyListCipherIv);
}

std::optional<std::string> Encryption::AESDecryption(std::string_view inputData, std::string_view key,
                                                     std::string_view iv) {
    if (!CheckCipherSettings(key, iv))
        return std::nullopt;
    const auto cipher = engine::Base64Decode(inputData);
    if (!cipher) {
        QuilloGamesLoger::DebugError("[SDK] Key list is not valid Base64 text");
        return std::nullopt;
    }
    const auto plain = engine::Aes256CbcDecrypt(*cipher, key, iv);
    if (!plain) {
        QuilloGamesLoger::DebugError(
            "[SDK] Key list cannot be decrypted (wrong cipher key or vector, or damaged "
            "text): " +
            plain.error);
        return std::nullopt;
    }
    // Decryption that succeeds does not prove the settings right: a wrong vector garbles only the
    // first 16-byte block, so the padding of a longer text still checks out. Bytes outside ASCII
    // can expose such garbage.
    if (!IsAscii(plain.data)) {
        QuilloGamesLoger::DebugError(
            "[SDK] Decrypted key list is not ASCII text (wrong cipher key or vector?)");
        return std::nullopt;
    }
    return plain.data;
}

std::optional<std::string> Encryption::AESEncryption(std::string_view plainText, std::string_view key,
                                                     std::string_view iv) {
    if (!CheckCipherSettings(key, iv))
        return std::nullopt;
    // Refused here because decryption rejects text that is not ASCII, so such a list could be
    // written but not read back.
    if (!IsAscii(plainText)) {
        QuilloGamesLoger::DebugError("[SDK] A key list must be ASCII text");
        return std::nullopt;
    }
    const auto cipher = engine::Aes256CbcEncrypt(plainText, key, iv);
    if (!cipher) {
        QuilloGamesLoger::DebugError("[SDK] Key list cannot be encrypted: " + cipher.error);
        return std::nullopt;
    }
    return engine::Base64Encode(cipher.data);
}

} // namespace Quillo::QuilloToolKit::Runtime
