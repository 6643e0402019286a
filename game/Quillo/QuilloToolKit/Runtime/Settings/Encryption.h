#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Quillo::QuilloToolKit::Runtime {

// The key list's cipher: Base64 text of AES-256-CBC with PKCS7 padding, keyed by the 32-character key
// and 16-character vector of the toolkit's build settings. Failures (no or malformed cipher settings,
// bad Base64, a wrong key or bad padding, text that is not ASCII) are reported through the toolkit's log
// outlet and give nothing.
class Encryption {
public:
    static std::optional<std::string> AESDecryption(std::string_view inputData);
    static std::optional<std::string> AESEncryption(std::string_view plainText);

    // With explicit cipher values (the key-list tool, tests).
    static std::optional<std::string> AESDecryption(std::string_view inputData, std::string_view key,
                                                    std::string_view iv);
    static std::optional<std::string> AESEncryption(std::string_view plainText, std::string_view key,
                                                    std::string_view iv);
};

} // namespace Quillo::QuilloToolKit::Runtime
