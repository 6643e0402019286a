/*
 * Converts bytes to and from Base64 text and encrypts or decrypts them with AES-256-CBC through
 * OpenSSL. Both Base64 directions work from one alphabet, since the decode table is derived from
 * it at compile time. Both cipher directions check the key and IV sizes first and then share Run,
 * which owns the OpenSSL context and turns an OpenSSL failure into a CryptoResult with a message.
 * No state of its own is kept between calls: the file-level data is constant.
 */
#include "engine/platform/Crypto.h"

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <climits>
#include <cstdint>
#include <memory>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kKeySize = 32;
constexpr size_t kIvSize = 16;
constexpr size_t kBlockSize = 16;

// Inverts kAlphabet: 'A' maps to 0, '/' to 63, and bytes outside the alphabet, '=' included, stay
// at -1. The element type is signed so that -1 can serve as the marker.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecodeTable = MakeDecodeTable();

// A fixed ASCII set, so the result does not depend on the C locale as std::isspace would.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Lets the unique_ptr free the context on every return path of Run.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

CryptoResult Failure(std::string error) {
    return CryptoResult{false, {}, std::move(error)};
}

// Takes the oldest queued error and drops the rest, so a later failure on this thread does not
// report a stale one.
std::string OpenSslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return "unknown OpenSSL error";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Returns the message, or nullopt when both sizes fit. OpenSSL gets bare pointers and reads 32 and
// 16 bytes whatever the views hold, so this has to pass before Run is called.
std::optional<std::string> CheckKeyAndIv(std::string_view key, std::string_view iv) {
    if (key.size() != kKeySize)
        return fmt::format("the AES-256 key must be {} bytes, got {}", kKeySize, key.size());
    if (iv.size() != kIvSize)
        return fmt::format("the AES-CBC initialisation vector must be {} bytes, got {}", kIvSize, iv.size());
    return std::nullopt;
}

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

CryptoResult Run(bool encrypt, std::string_view input, std::string_view key, std::string_view iv) {
    // EVP_CipherUpdate takes the length as an int; the block subtracted here leaves room for
    // written + tail to fit in an int too.
    if (input.size() > static_cast<size_t>(INT_MAX) - kBlockSize)
        return Failure(fmt::format("{} bytes are too many to process at once", input.size()));
    Context context(EVP_CIPHER_CTX_new());
    if (!context)
        return Failure("cannot create a cipher context: " + OpenSslError());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv),
                          encrypt ? 1 : 0) != 1)
        return Failure("cannot start AES-256-CBC: " + OpenSslError());

    // Padding adds 1 to 16 bytes when encrypting, so one spare block is enough: 5 bytes become 16,
    // and 16 become 32.
    std::string out(input.size() + kBlockSize, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), outBytes, &written, Bytes(input), static_cast<int>(input.size())) !=
        1)
        return Failure("AES-256-CBC failed: " + OpenSslError());
    int tail = 0;
    // The last block comes out only here, placed after the bytes already written: encrypting emits
    // the padded block, decrypting checks the padding and strips it.
    if (EVP_CipherFinal_ex(context.get(), outBytes + written, &tail) != 1) {
        if (encrypt)
            return Failure("AES-256-CBC failed: " + OpenSslError());
        ERR_clear_error();
        // With CBC the only way the last block goes wrong is padding that does not check out, which is
        // what a wrong key or IV, or damaged data, looks like.
        return Failure("decryption failed: bad padding (wrong key or IV, or damaged data)");
    }
    out.resize(static_cast<size_t>(written + tail));
    return CryptoResult{true, std::move(out), {}};
}

} // namespace

// Packs three bytes into 24 bits and writes them as four 6-bit digits: "Man" is 0x4D616E, digits
// 19, 22, 5 and 46, which gives "TWFu".
std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    // One leftover byte fills two digits, so "M" becomes "TQ=="; two leftover bytes fill three, so
    // "Ma" becomes "TWE=".
    if (rest == 1) {
        const uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t n =
            (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

// Empty or all-whitespace text decodes to an empty string, not to nullopt.
std::optional<std::string> Base64Decode(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    if (text.size() % 4 != 0)
        return std::nullopt;

    size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;

    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        uint32_t n = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Stays 0 for '=', so a padding slot still shifts n by six bits and the real digits
            // end up in the right place.
            int value = 0;
            if (c == '=') {
                // '=' belongs only in the padding slots at the very end.
                if (!last || j < 4 - padding)
                    return std::nullopt;
            } else {
                value = kDecodeTable[static_cast<unsigned char>(c)];
                if (value < 0)
                    return std::nullopt;
            }
            n = (n << 6) | static_cast<uint32_t>(value);
        }
        // A padded last group yields fewer bytes: "TQ==" makes n 0x4D0000 with padding 2, and only
        // the top byte, 'M', is written.
        out += static_cast<char>((n >> 16) & 0xFF);
        if (!last || padding < 2)
            out += static_cast<char>((n >> 8) & 0xFF);
        if (!last || padding < 1)
            out += static_cast<char>(n & 0xFF);
    }
    return out;
}

// Empty plain text is fine: the padding turns it into one 16-byte block.
CryptoResult Aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    if (auto error = CheckKeyAndIv(key, iv))
        return Failure(*error);
    return Run(true, plain, key, iv);
}

CryptoResult Aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    if (auto error = CheckKeyAndIv(key, iv))
        return Failure(*error);
    // Padding makes any ciphertext at least one whole block, so a length of 0 or 20 is refused
    // with its own message before the cipher runs.
    if (cipher.empty() || cipher.size() % kBlockSize != 0)
        return Failure(fmt::format("the ciphertext must be a non-empty multiple of {} bytes, got {}",
                                   kBlockSize, cipher.size()));
    return Run(false, cipher, key, iv);
}

} // namespace engine
