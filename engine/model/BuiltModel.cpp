/*
 * Answers lookups on a built model by scanning its lists from the front, so the first match in
 * list order wins. Names and flags are read through the `spec` pointers, which ModelLibrary::Build
 * points into the ModelFile it was given, so that ModelFile must stay alive and unchanged while
 * these calls are used.
 */
#include "engine/model/BuiltModel.h"

#include "engine/core/GameObject.h"

namespace engine {

GameObject* BuiltModel::FindPart(std::string_view name) const {
    for (const Part& part : parts)
        if (part.spec->name == name)
            return part.object;
    return nullptr;
}

GameObject* BuiltModel::MainPart() const {
    for (const Part& part : parts)
        if (part.spec->main)
            return part.object;
    return nullptr;
}

Transform* BuiltModel::FindAnchor(std::string_view name) const {
    for (const Anchor& anchor : anchors)
        if (anchor.spec->name == name)
            return anchor.transform;
    return nullptr;
}

const ModelAnchor* BuiltModel::FindAnchorSpec(std::string_view name) const {
    for (const Anchor& anchor : anchors)
        if (anchor.spec->name == name)
            return anchor.spec;
    return nullptr;
}

std::vector<Transform*> BuiltModel::AnchorsStartingWith(std::string_view prefix) const {
    std::vector<Transform*> found;
    // `substr` stops at the end of a name shorter than the prefix, which then simply fails to
    // match. An empty prefix matches every anchor.
    for (const Anchor& anchor : anchors)
        if (std::string_view(anchor.spec->name).substr(0, prefix.size()) == prefix)
            found.push_back(anchor.transform);
    return found;
}

std::vector<BuiltModel::Part> BuiltModel::Pieces() const {
    std::vector<Part> pieces;
    for (const Part& part : parts)
        if (part.spec->piece)
            pieces.push_back(part);
    return pieces;
}

} // namespace engine
