#pragma once
// RapidJSON 1.1's internal stacks start with null pointers and compute `null + size` before their first
// allocation. That is harmless on every platform we ship, but clang's undefined-behaviour sanitizer (the
// fuzz build) stops on it. The archive therefore gives RapidJSON's stacks an allocator type of its own,
// so the stack code it uses is compiled only here, and switches that one check off for RapidJSON's
// functions. Include RapidJSON through this header and parse into engine::json::Document.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow", "builtin"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

namespace engine::json {

struct StackAllocator : rapidjson::CrtAllocator {};
using Document =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>, StackAllocator>;
using StringBuffer = rapidjson::GenericStringBuffer<rapidjson::UTF8<>, StackAllocator>;

} // namespace engine::json
