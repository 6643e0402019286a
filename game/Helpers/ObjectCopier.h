#pragma once
#include "engine/json/Compare.h"

#include <memory>
#include <optional>

namespace Helpers {

// Independent copies of saved-record trees (the level end's rewarded copy of the player data): every
// nested record and list is copied through the records' field lists, nothing is shared, and a record
// that is absent stays absent.
class ObjectCopier {
public:
    template <engine::json::Record T> static T DeepClone(const T& source) {
        return engine::json::Clone(source);
    }

    // Nothing for nothing.
    template <engine::json::Record T> static std::unique_ptr<T> DeepClone(const T* source) {
        if (!source)
            return nullptr;
        return std::make_unique<T>(engine::json::Clone(*source));
    }
};

} // namespace Helpers
