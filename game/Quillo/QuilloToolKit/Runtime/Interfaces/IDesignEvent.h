/*
 * Sends a named custom event with text values, at most one for each key because they arrive in a
 * map.
 */
#pragma once
#include <map>
#include <string>

namespace Quillo::QuilloToolKit::Runtime {

class IDesignEvent {
public:
    virtual ~IDesignEvent() = default;
    virtual void SendDesignEvent(const std::string& eventName,
                                 const std::map<std::string, std::string>& values) = 0;
};

} // namespace Quillo::QuilloToolKit::Runtime
