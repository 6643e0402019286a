#pragma once
#include "engine/json/Compare.h"
#include "engine/json/Fields.h"
#include "engine/json/Reader.h"
#include "engine/json/References.h"
#include "engine/json/Writer.h"

// The whole record archive: reading, writing, equality, deep copy and asset references. A .cpp that
// registers polymorphic kinds includes this header.
namespace engine::json {

template <class Base> template <class Derived> Polymorphic<Base>& Polymorphic<Base>::Add(std::string name) {
    static_assert(std::is_base_of_v<Base, Derived>);
    static_assert(std::is_default_constructible_v<Derived>);
    _kinds.push_back(Kind{
        std::move(name),
        std::type_index(typeid(Derived)),
        []() -> std::unique_ptr<Base> { return std::make_unique<Derived>(); },
        [](Reader& reader, Base& record) { reader.ReadPendingMembers(static_cast<Derived&>(record)); },
        [](Writer& writer, const Base& record) { writer.WriteMembers(static_cast<const Derived&>(record)); },
        [](FieldCollector& collector, Base& record) { Visit(collector, static_cast<Derived&>(record)); },
        [](ReferenceWalker& walker, Base& record) { walker.WalkRecord(static_cast<Derived&>(record)); },
    });
    return *this;
}

} // namespace engine::json
