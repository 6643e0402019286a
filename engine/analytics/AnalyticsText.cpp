/*
 * Builds the text forms that analytics rows are stored in and decides which ids and custom fields
 * are well formed. The functions fit together as a chain: CheckedFields filters the fields,
 * FieldsToJson writes the survivors, SignedPayload joins a row's columns and Sign turns that text
 * into the signature. A row's fields must therefore be final before it is signed. Nothing is
 * remembered between calls except the random generator inside NewSessionId.
 */
#include "engine/analytics/AnalyticsText.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fmt/format.h>

#include <cctype>
#include <random>

namespace engine::analytics_text {

namespace {

// The high four bits go first and leading zeros are kept, so a byte always gives two digits: 0x0A
// becomes "0a".
std::string Hex(const unsigned char* bytes, size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0xF]);
    }
    return out;
}

// The set has no ':', so a valid part can never contain the separator that IsValidDesignId splits
// on. The cast is needed because std::isalnum is undefined for the negative values a plain char
// may hold.
bool IsIdChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == ' ' || c == '-' || c == '_' || c == '.' || c == '(' || c == ')' ||
           c == '!' || c == '?';
}

bool IsValidFieldKey(std::string_view key) {
    if (key.empty() || key.size() > 64)
        return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

} // namespace

std::string NewSessionId() {
    // Session ids must differ between runs even when the game's own seed is the same, so this generator
    // is seeded from the system rather than from Random::Shared().
    static Random random((static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}());
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 8) {
        const uint64_t v = random.NextU64();
        // Splits v from its lowest byte upwards, so two draws fill all 16 bytes: v = 0x0102 puts
        // 0x02 in bytes[i] and 0x01 in bytes[i + 1].
        for (int b = 0; b < 8; ++b)
            bytes[i + b] = static_cast<unsigned char>(v >> (8 * b));
    }
    // Bytes 6 and 8 carry the UUID version and variant in their top bits; the rest stays random.
    // 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8 becomes 0xBF, so the third group starts with
    // 4 and the fourth with 8, 9, a or b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    const std::string h = Hex(bytes, 16);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" +
           h.substr(20, 12);
}

std::string FieldsToJson(const AnalyticsFields& fields) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : fields) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        // The last branch takes whatever is neither an integer nor a double as text, and std::get
        // throws if it is not. A new value type needs its own branch before it.
        if (const auto* i = std::get_if<int64_t>(&value))
            writer.Int64(*i);
        else if (const auto* d = std::get_if<double>(&value))
            writer.Double(*d);
        else
            writer.String(std::get<std::string>(value));
    }
    writer.EndObject();
    return buffer.GetString();
}

AnalyticsFields CheckedFields(const std::string& eventId, const AnalyticsFields& fields) {
    AnalyticsFields accepted;
    for (const auto& [key, value] : fields) {
        // Null for numbers, which have no length limit. For texts, size() counts bytes, so 200
        // two-byte UTF-8 letters count as 400 and the field is dropped.
        const auto* text = std::get_if<std::string>(&value);
        if (!IsValidFieldKey(key) || (text && text->size() > 256)) {
            Log::Warning(
                "Analytics: field \"{0}\" of event \"{1}\" dropped: keys are 1-64 letters, digits or '_' and "
                "texts at most 256 characters",
                key, eventId);
            continue;
        }
        accepted.emplace(key, value);
    }
    return accepted;
}

bool IsValidIdPart(std::string_view part) {
    if (part.empty() || part.size() > 64)
        return false;
    for (char c : part)
        if (!IsIdChar(c))
            return false;
    return true;
}

// Accepts one to five valid parts separated by ':'. "a:b:c" passes; a sixth part takes the counter
// past 5 and fails; "a:" fails because the piece after the colon is empty.
bool IsValidDesignId(std::string_view eventId) {
    int parts = 0;
    while (true) {
        const size_t colon = eventId.find(':');
        // Without a colon, find gives npos and substr then returns the whole remainder, so the
        // last part is checked before the loop ends.
        if (!IsValidIdPart(eventId.substr(0, colon)) || ++parts > 5)
            return false;
        if (colon == std::string_view::npos)
            return true;
        eventId.remove_prefix(colon + 1);
    }
}

std::string AdActionName(int32_t action) {
    switch (static_cast<AnalyticsAdAction>(action)) {
    case AnalyticsAdAction::Undefined:
        return "undefined";
    case AnalyticsAdAction::Clicked:
        return "clicked";
    case AnalyticsAdAction::Show:
        return "show";
    case AnalyticsAdAction::FailedShow:
        return "failed_show";
    case AnalyticsAdAction::RewardReceived:
        return "reward_received";
    case AnalyticsAdAction::Request:
        return "request";
    case AnalyticsAdAction::Loaded:
        return "loaded";
    }
    // Reached when no case matches: the number itself is kept, as "action_" and its digits, so
    // unlisted values stay distinguishable.
    return fmt::format("action_{0}", action);
}

std::string AdTypeName(int32_t adType) {
    switch (static_cast<AnalyticsAdType>(adType)) {
    case AnalyticsAdType::Undefined:
        return "undefined";
    case AnalyticsAdType::Video:
        return "video";
    case AnalyticsAdType::RewardedVideo:
        return "rewarded_video";
    case AnalyticsAdType::Playable:
        return "playable";
    case AnalyticsAdType::Interstitial:
        return "interstitial";
    case AnalyticsAdType::OfferWall:
        return "offer_wall";
    case AnalyticsAdType::Banner:
        return "banner";
    }
    return fmt::format("type_{0}", adType);
}

// The order and the line breaks are part of the signed text, so changing either makes signatures
// already stored stop matching. The row id, clientTime and sessionSeconds are not covered.
std::string SignedPayload(const StoredEvent& event) {
    return fmt::format("{0}\n{1}\n{2}\n{3}\n{4}\n{5}", event.sessionId, event.clientTimestamp, event.category,
                       event.eventId, event.fields, event.build);
}

std::string Sign(std::string_view key, std::string_view payload) {
    if (key.empty())
        return {};
    // The buffer fits the largest OpenSSL digest; SHA-256 fills 32 bytes of it, giving 64 digits.
    // A failed HMAC call returns the same empty text as an empty key.
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), mac, &length))
        return {};
    return Hex(mac, length);
}

std::string KeyFingerprint(std::string_view key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(key.data(), key.size(), digest, &length, EVP_sha256(), nullptr))
        return {};
    return Hex(digest, std::min(length, 8u));
}

} // namespace engine::analytics_text
