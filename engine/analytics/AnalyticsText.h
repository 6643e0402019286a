#pragma once
#include "engine/analytics/AnalyticsService.h"

#include <string>
#include <string_view>

namespace engine::analytics_text {

// A random version-4 UUID text, fresh for each session.
std::string NewSessionId();

// Custom fields as a compact JSON object, keys in order.
std::string FieldsToJson(const AnalyticsFields& fields);
// The fields the service accepts (keys of 1-64 letters, digits and '_', texts up to 256 characters);
// the others are dropped with a warning naming the event.
AnalyticsFields CheckedFields(const std::string& eventId, const AnalyticsFields& fields);

bool IsValidIdPart(std::string_view part);
bool IsValidDesignId(std::string_view eventId);

std::string AdActionName(int32_t action);
std::string AdTypeName(int32_t adType);

// What a stored row's signature covers.
std::string SignedPayload(const StoredEvent& event);
// HMAC-SHA256 as lower-case hex; empty for an empty key.
std::string Sign(std::string_view key, std::string_view payload);
// A short, non-reversible name for a key (the first 8 bytes of its SHA-256, hex), so stored records can
// say which key was used without holding it.
std::string KeyFingerprint(std::string_view key);

} // namespace engine::analytics_text
