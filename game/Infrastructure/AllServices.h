#pragma once
#include "Infrastructure/Service.h"

#include <functional>
#include <memory>
#include <vector>

namespace Infrastructure {

// Process-wide service locator. Each service type has its own slot; the list keeps every registered
// service, in registration order, for the two lifecycle passes.
class AllServices {
public:
    static AllServices& Container();

    // Stores `implementation` in the slot of TService (replacing an earlier one) and appends it to the
    // list; the container owns it for the rest of the process.
    template <class TService, class TImpl> TImpl* RegisterSingle(std::unique_ptr<TImpl> implementation) {
        static_assert(std::is_base_of_v<TService, TImpl>);
        TImpl* raw = implementation.get();
        Implementation<TService>::ServiceInstance = raw;
        _slotResets.push_back([] { Implementation<TService>::ServiceInstance = nullptr; });
        _services.push_back(std::move(implementation));
        return raw;
    }

    template <class TService> TService* Single() const { return Implementation<TService>::ServiceInstance; }

    void DeclareOtherServices();
    void Initialize();

    const std::vector<std::unique_ptr<Service>>& Services() const { return _services; }

    // The game never unregisters services; tests that boot the game more than once in a process
    // start each run from an empty container.
    void ResetForTests();

private:
    template <class TService> struct Implementation { static inline TService* ServiceInstance = nullptr; };

    AllServices() = default;
    std::vector<std::unique_ptr<Service>> _services;
    std::vector<std::function<void()>> _slotResets;
};

} // namespace Infrastructure
