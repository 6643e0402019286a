#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The outcome of an encryption or decryption: the bytes on success, otherwise why it failed.
struct CryptoResult {
    bool ok = false;
    std::string data;
    std::string error;

    explicit operator bool() const { return ok; }
};

// Standard Base64 (RFC 4648 alphabet, '=' padding).
std::string Base64Encode(std::string_view bytes);
// Strict: only the standard alphabet, a length that is a multiple of four and '=' only as the last one or
// two characters. Whitespace around the text is ignored; whitespace inside it is an error.
std::optional<std::string> Base64Decode(std::string_view text);

// AES-256 in CBC mode with PKCS7 padding. The key must be exactly 32 bytes and the IV exactly 16.
// Note that CBC carries no integrity check: a wrong key is caught by the padding check almost always,
// but not always, so callers should also validate what they decrypted (e.g. that it parses).
CryptoResult Aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
CryptoResult Aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

} // namespace engine
