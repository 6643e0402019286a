/*
 * Covers the way from the encrypted key list in the settings to GetKey: Base64 text, AES
 * decryption, JSON, then a search by name. A failure at any of these steps gives an empty key and
 * a logged error. Some tests replace the cipher key and IV through environment variables; these
 * take effect only after ToolkitBuildSettings::Reload and are unset at the end. The last tests
 * check how the settings object is cached and how it reads a file with wrong members.
 */
#include "ToolkitTestSupport.h"

#include "Quillo/QuilloToolKit/Runtime/Settings/Encryption.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/ToolkitBuildSettings.h"
#include "engine/platform/Crypto.h"

#include <cstdlib>

using namespace Quillo::QuilloToolKit::Runtime;
using engine::LogLevel;

namespace {

// The characters are used as bytes: 32 of them make the 256-bit key, and the 16 of Iv fill one AES
// block.
constexpr const char* Key = "0123456789abcdef0123456789abcdef";
constexpr const char* Iv = "fedcba9876543210";

class KeyListTest : public toolkit_testing::ToolkitTest {};

TEST_F(KeyListTest, TheShippedListHoldsEveryKeyTheServicesAskFor) {
    for (const char* name : {"MAX_SdkKey", "MAX_InterKey", "MAX_RewardedKey", "MAX_BannerKey", "GA_GameKey",
                             "GA_SecretKey", "AF_SdkKey"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SDKSettings::Instance().GetKey(name).empty());
    }
    EXPECT_TRUE(SDKSettings::Instance().adsSettings().isEnabled);
    EXPECT_EQ(SDKSettings::Instance().subscriptionSettings().showSubscriptionEvery, 5);
    EXPECT_EQ(SDKSettings::Instance().rateUsSettings().shouldShowRateUsEveryNLevels, 6);
}

TEST_F(KeyListTest, AKnownListDecryptsToItsKeys) {
    // Encrypted independently of our code, by OpenSSL's own command line tool:
    //   printf '%s'
    //   '{"keys":[{"_keyName":"MAX_SdkKey","_key":"abc"},{"_keyName":"GA_GameKey","_key":"g-1"}]}' | openssl
    //   enc -aes-256-cbc -K <hex of Key> -iv <hex of Iv> -base64 -A
    const std::string cipher =
        "JvVyQmyB6AewULLSJXoSMPI2hFPVkuu1tbOnPAp0Ar8cYZX0gVB5R6bYk74k7c3y5NGZ1zMvpkWQvqCm+uULKp"
        "sx0jbhlSLLSi0smbebwMpvRGZj7/RncfKRgpllriks";
    const auto plain = Encryption::AESDecryption(cipher, Key, Iv);
    // Decryption can fail and return nothing, so this is checked before the result is used.
    ASSERT_TRUE(plain);
    const auto keys = SDKSettings::Keys::FromJson(*plain);
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->keys.size(), 2u);
    EXPECT_EQ(keys->keys[0]._keyName, "MAX_SdkKey");
    EXPECT_EQ(keys->keys[0]._key, "abc");
    EXPECT_EQ(keys->keys[1]._key, "g-1");
    // With the same key and IV, CBC always gives the same output. Encrypting the plain text again
    // must therefore reproduce the text from OpenSSL, which also proves that padding and Base64
    // agree with it.
    EXPECT_EQ(*Encryption::AESEncryption(*plain, Key, Iv), cipher);
}

TEST_F(KeyListTest, EveryWayTheListCanBeBrokenReadsAsEmptyKeysWithAClearError) {
    const std::string goodPlain = R"({"keys":[{"_keyName":"MAX_SdkKey","_key":"abc"}]})";
    const std::string otherKey = "ffffffffffffffffffffffffffffffff";
    struct Case {
        const char* what;
        std::string textKeys;
        const char* error;
    };
    // The rows break the list at successive stages, and each expects the message of its own stage.
    // In "cut short" the 49 bytes of JSON are padded to 64 and cut to 16 * 3 + 1 = 49, which is no
    // multiple of the 16-byte block. The deep row nests 100,000 arrays against a limit of 64, so
    // the parser has to stop early and not recurse to the bottom.
    const std::vector<Case> cases{
        {"bad Base64", "not*base64!", "[SDK] Key list is not valid Base64 text"},
        {"wrong key", engine::Base64Encode(engine::Aes256CbcEncrypt(goodPlain, otherKey, Iv).data),
         "[SDK] Key list cannot be decrypted"},
        {"cut short",
         engine::Base64Encode(engine::Aes256CbcEncrypt(goodPlain, Key, Iv).data.substr(0, 16 * 3 + 1)),
         "[SDK] Key list cannot be decrypted"},
        {"not a key list", *Encryption::AESEncryption(R"({"names":[]})", Key, Iv),
         "[SDK] Decrypted key list has no \"keys\" array"},
        {"not JSON", *Encryption::AESEncryption("keys=abc", Key, Iv), "[SDK] Decrypted key list is not JSON"},
        {"nested too deep",
         *Encryption::AESEncryption(
             "{\"keys\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}", Key, Iv),
         "nested deeper than 64 levels"},
        {"empty", "", "[SDK] Key list cannot be decrypted"},
    };
    // The rows are encrypted with Key and Iv, so the toolkit must use the same pair; otherwise
    // they would all fail at decryption.
    setenv("QUILLO_KEYLIST_KEY", Key, 1);
    setenv("QUILLO_KEYLIST_IV", Iv, 1);
    ToolkitBuildSettings::Reload();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SDKSettings settings(c.textKeys, {}, {}, {}, {});
        // Starts after the settings are built, so the expected error has to come from GetKey. The
        // list is decrypted when a key is asked for, not on construction.
        engine::LogCapture log;
        EXPECT_EQ(settings.GetKey("MAX_SdkKey"), "");
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "No such key name as = MAX_SdkKey"));
        for (const auto& entry : log.Entries())
            EXPECT_EQ(entry.message.find(Key), std::string::npos) << "the cipher key is never logged";
    }
    // An intact list read with the same cipher values shows that the failures above come from the
    // texts and not from the environment.
    const SDKSettings good(*Encryption::AESEncryption(goodPlain, Key, Iv), {}, {}, {}, {});
    EXPECT_EQ(good.GetKey("MAX_SdkKey"), "abc");
    // The environment belongs to the whole process and would otherwise carry over into later
    // tests.
    unsetenv("QUILLO_KEYLIST_KEY");
    unsetenv("QUILLO_KEYLIST_IV");
}

TEST_F(KeyListTest, CipherValuesOfTheWrongLengthAreRefusedWithoutBeingShown) {
    // Nine characters where 32 are required. The error names the rule but must not repeat the
    // value.
    setenv("QUILLO_KEYLIST_KEY", "short-key", 1);
    ToolkitBuildSettings::Reload();
    engine::LogCapture log;
    EXPECT_EQ(SDKSettings::Instance().GetKey("MAX_SdkKey"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cipher key must be 32 ASCII characters"));
    EXPECT_FALSE(log.Contains("short-key"));
    unsetenv("QUILLO_KEYLIST_KEY");
}

TEST_F(KeyListTest, AMissingNameReadsAsEmptyAndTheOthersStillRead) {
    const SDKSettings settings(EncryptedKeyList(ShippedKeysWithout("MAX_SdkKey")), {}, {}, {}, {});
    engine::LogCapture log;
    EXPECT_EQ(settings.GetKey("MAX_SdkKey"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No such key name as = MAX_SdkKey"));
    EXPECT_FALSE(settings.GetKey("MAX_InterKey").empty());
}

TEST_F(KeyListTest, TheCachedAssetIsReleasedOnlyByNull) {
    SDKSettings& first = SDKSettings::Instance();
    const SDKSettings other;
    // Ignored, because an asset is already cached; only a null pointer clears the cache.
    SDKSettings::SetInstance(&other);
    EXPECT_EQ(&SDKSettings::Instance(), &first);
    // After this the settings are read afresh and give 9 in place of 6, so a reference taken
    // earlier no longer stands for the current ones.
    UseSettings([](rapidjson::Document& doc) { doc["_rateUsSettings"]["shouldShowRateUsEveryNLevels"] = 9; });
    EXPECT_EQ(SDKSettings::Instance().rateUsSettings().shouldShowRateUsEveryNLevels, 9);
}

TEST_F(KeyListTest, ABrokenSettingsFileKeepsDefaultsAndNamesTheMember) {
    UseSettings([](rapidjson::Document& doc) {
        // Text where a number belongs affects this member alone, which keeps its default of 2. A
        // number where a whole section belongs leaves all of that section at its defaults.
        doc["_adsSettings"]["minLevelToShowAd"] = "three";
        doc["_subscriptionSettings"] = 5;
    });
    // Set up before the first use of Instance, because the errors are logged while the file is
    // being read.
    engine::LogCapture log;
    const SDKSettings& settings = SDKSettings::Instance();
    EXPECT_EQ(settings.adsSettings().minLevelToShowAd, 2);
    EXPECT_EQ(settings.subscriptionSettings().showSubscriptionEvery, 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"minLevelToShowAd\" must be a 32-bit whole number"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"_subscriptionSettings\" must be an object"));
    EXPECT_FALSE(settings.GetKey("GA_GameKey").empty()) << "the rest of the file still counts";
}

} // namespace
