/*
 * Turns the remote configuration JSON into a RemoteConfigs in which every value is text. A broken
 * document or a "configs" that is not an object ends the parse without a result, while a single
 * bad value only adds a message. A caller must therefore look at `error` even when a result comes
 * back.
 */
#include "engine/analytics/RemoteConfigs.h"

#include "engine/core/Log.h"
#include "engine/json/Parse.h"

#include <fmt/format.h>

namespace engine {

std::optional<RemoteConfigs> RemoteConfigs::Parse(std::string_view json, std::string& error) {
    error.clear();
    json::Document doc;
    if (!json::Parse(json, doc, {json::DataFileLimits}, error))
        return std::nullopt;
    if (!doc.IsObject()) {
        error = "the top level must be an object";
        return std::nullopt;
    }
    // Read through a const view: its iterators compare unambiguously in C++20.
    const rapidjson::Value& root = doc;
    RemoteConfigs result;
    // A missing "configs" is accepted and leaves the values empty.
    if (auto configs = root.FindMember("configs"); configs != root.MemberEnd()) {
        if (!configs->value.IsObject()) {
            error = "\"configs\" must be an object";
            return std::nullopt;
        }
        for (const auto& member : configs->value.GetObject()) {
            const std::string key(member.name.GetString(), member.name.GetStringLength());
            const auto& v = member.value;
            // Integers are tested before doubles so that they keep all their digits: 45 becomes
            // "45", and a number too large for int64_t goes through the unsigned branch. Null,
            // lists and nested objects reach the last branch.
            if (v.IsString())
                result.values[key] = std::string(v.GetString(), v.GetStringLength());
            else if (v.IsInt64())
                result.values[key] = std::to_string(v.GetInt64());
            else if (v.IsUint64())
                result.values[key] = std::to_string(v.GetUint64());
            else if (v.IsDouble())
                result.values[key] = fmt::format("{}", v.GetDouble());
            else if (v.IsBool())
                result.values[key] = v.GetBool() ? "true" : "false";
            else
                error += fmt::format("{0}value \"{1}\" must be a text, number or flag; skipped",
                                     error.empty() ? "" : "; ", Log::Escape(key));
        }
    }
    // Pairs each member name with the field it fills, so both ids share one set of checks. A
    // missing or non-text id leaves its field empty.
    for (auto [member, field] :
         {std::pair{"ab_id", &result.abId}, std::pair{"ab_variant_id", &result.abVariantId}}) {
        auto it = root.FindMember(member);
        if (it == root.MemberEnd())
            continue;
        if (it->value.IsString())
            field->assign(it->value.GetString(), it->value.GetStringLength());
        else
            error += fmt::format("{0}\"{1}\" must be a text; ignored", error.empty() ? "" : "; ", member);
    }
    return result;
}

} // namespace engine
