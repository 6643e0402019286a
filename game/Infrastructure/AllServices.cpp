#include "Infrastructure/AllServices.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Infrastructure {

AllServices& AllServices::Container() {
    static AllServices container;
    return container;
}

void AllServices::DeclareOtherServices() {
    for (auto& s : _services)
        s->DeclareOtherServices();
}

void AllServices::Initialize() {
    // By index: an Initialize may register nothing, but it must not see a moved vector either.
    for (size_t i = 0; i < _services.size(); ++i)
        _services[i]->Initialize();
}

void AllServices::ResetForTests() {
    for (auto& reset : _slotResets)
        reset();
    _slotResets.clear();
    _services.clear();
}

std::string TypeFullName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

} // namespace Infrastructure
