#pragma once
#include "engine/json/Enum.h"

namespace MyServices {

// Effects the effect service can spawn by name.
enum class VFXType : int { Unknown = -1, Foo = 0 };

constexpr auto EnumNames(VFXType) {
    return engine::json::MakeEnumTable<VFXType>("VFXType", {
                                                               {VFXType::Unknown, "Unknown"},
                                                               {VFXType::Foo, "Foo"},
                                                           });
}

} // namespace MyServices
