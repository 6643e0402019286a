/*
 * Pins Base64 and AES-256-CBC to known answers and checks that bad input is refused: the decoder
 * returns nullopt, the cipher a CryptoResult that tests false and carries an error text. The AES
 * tests share one key, IV, plain text and ciphertext, which Cipher() decodes from Base64. Each
 * decryption failure therefore starts from input known to decrypt and spoils one part of it.
 */
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64, KnownVectorsBothWays) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // Lengths 0 to 6 cover each padding form: one byte left over gives "==", two give "=", none
    // gives no padding.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64Decode(c.encoded), c.plain) << c.encoded;
    }
    // Built as a std::string byte by byte, so the zero at the front does not end it and values
    // above 127 are covered too.
    std::string everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += static_cast<char>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(everyByte)), everyByte);
    // The bits of FB FF split into 111110, 111111 and 1111 filled up with 00, which are 62, 63 and
    // 60: '+', '/' and '8'. This pins the standard alphabet, not the URL one with '-' and '_'.
    EXPECT_EQ(Base64Encode("\xFB\xFF"), "+/8=");
}

TEST(Base64, SurroundingWhitespaceIsIgnored) {
    EXPECT_EQ(Base64Decode(" \t\r\nZm9vYmFy\n"), "foobar");
}

TEST(Base64, MalformedTextIsRejected) {
    // Several entries have a length divisible by four, such as "Zm9v!mFy" and "Zg==Zg==", so a
    // length check alone would let them through.
    for (const char* bad : {"Zm9v!mFy", "Zm9-", "Zm9", "Z", "Zg=", "Zm=v", "=Zm9",
                            "====", "Z===", "Zg==Zg==", "Zm9v Zm9v", "Zm9v\nYmFy", "Zm9v\x80YmF"}) {
        EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
    }
}

// Computed with:
//   openssl enc -aes-256-cbc -K $(printf 'AirStrikeToolkitKeyListSecret32!' | xxd -p -c 64)
//                            -iv $(printf 'Iv16BytesExactly' | xxd -p -c 64) -base64 -A
const std::string kKey = "AirStrikeToolkitKeyListSecret32!";
const std::string kIv = "Iv16BytesExactly";
const std::string kPlain = R"({"keys":[{"_keyName":"MAX_SdkKey","_key":"abc123"}]})";
// The 52 bytes of plain text take 12 bytes of padding, which makes 64 bytes or four blocks.
const std::string kCipherBase64 =
    "2HlFI1AmeUsCtZ8xfk6UwzRwu2PyhHKvHk+hMi9qmSRz/OwnaoNoRB8aFxRaQWAx6zUFr/ID2FWVprC0A5J9qA==";

std::string Cipher() {
    return Base64Decode(kCipherBase64).value();
}

TEST(Aes256Cbc, MatchesOpenSslCommandLine) {
    const CryptoResult plain = Aes256CbcDecrypt(Cipher(), kKey, kIv);
    ASSERT_TRUE(plain) << plain.error;
    EXPECT_EQ(plain.data, kPlain);

    const CryptoResult cipher = Aes256CbcEncrypt(kPlain, kKey, kIv);
    ASSERT_TRUE(cipher) << cipher.error;
    EXPECT_EQ(Base64Encode(cipher.data), kCipherBase64);

    // Empty input is one block of pure padding.
    EXPECT_EQ(Base64Encode(Aes256CbcEncrypt("", kKey, kIv).data), "5P+QRoesmKizfnfYI85U3Q==");
    EXPECT_EQ(Aes256CbcDecrypt(Base64Decode("5P+QRoesmKizfnfYI85U3Q==").value(), kKey, kIv).data, "");
}

TEST(Aes256Cbc, WrongKeyOrDamagedDataIsAnErrorNotGarbage) {
    std::string wrongKey = kKey;
    // CBC has no checksum, so only the padding check can notice a wrong key, and by chance some
    // wrong keys pass it. Key, IV and data are fixed here, so the outcome is the same on each run.
    wrongKey[0] = 'B';
    const CryptoResult wrong = Aes256CbcDecrypt(Cipher(), wrongKey, kIv);
    EXPECT_FALSE(wrong);
    EXPECT_TRUE(wrong.data.empty());
    EXPECT_NE(wrong.error.find("padding"), std::string::npos) << wrong.error;

    // Dropping the last block leaves a block of JSON text where the padding should be.
    const std::string truncated = Cipher().substr(0, 32);
    // The 32nd byte of the plain text is the 'y' of "MAX_SdkKey", value 121, while a padding byte
    // must lie between 1 and 16.
    EXPECT_FALSE(Aes256CbcDecrypt(truncated, kKey, kIv));
}

TEST(Aes256Cbc, BadSizesAreExplained) {
    struct Case {
        std::string cipher, key, iv, mentions;
    };
    // Each case spoils one size, and the error must name the size it got. Zero is a multiple of 16
    // but is still refused, since even empty text encrypts to one block.
    for (const Case& c : {Case{Cipher(), kKey.substr(0, 31), kIv, "32 bytes, got 31"},
                          Case{Cipher(), kKey + "x", kIv, "32 bytes, got 33"},
                          Case{Cipher(), kKey, kIv.substr(0, 15), "16 bytes, got 15"},
                          Case{Cipher().substr(0, 20), kKey, kIv, "multiple of 16 bytes, got 20"},
                          Case{"", kKey, kIv, "got 0"}}) {
        const CryptoResult r = Aes256CbcDecrypt(c.cipher, c.key, c.iv);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
    EXPECT_FALSE(Aes256CbcEncrypt("x", "short", kIv));
}

} // namespace
} // namespace engine
