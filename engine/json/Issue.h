#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine::json {

// One problem found while reading or binding a tree, at a JSON path such as "levelConfigs[3].scenarioType"
// (empty for the document as a whole).
struct Issue {
    std::string path;
    std::string message;

    // "levelConfigs[3].scenarioType: expected ..." or the message alone at the root.
    std::string ToString() const;
};

// Save files read leniently: a missing key keeps its default, an unknown key is ignored.
// Configuration reads strictly: a missing key is an error unless the field is optional, an unknown key a
// warning. In both modes a value of the wrong type or an undeclared enumeration value is an error.
enum class ReadMode { Lenient, Strict };

struct ReadResult {
    std::vector<Issue> errors;
    std::vector<Issue> warnings;
    // Errors beyond the kept ones are only counted, so hostile input cannot grow the list without bound.
    std::size_t droppedErrors = 0;

    static constexpr std::size_t kMaxKeptErrors = 64;

    bool Ok() const { return errors.empty() && droppedErrors == 0; }
    void AddError(std::string path, std::string message);
    void AddWarning(std::string path, std::string message);
    // The first `maxShown` errors, one per line, and how many more there were.
    std::string Describe(std::size_t maxShown = 8) const;
};

} // namespace engine::json
