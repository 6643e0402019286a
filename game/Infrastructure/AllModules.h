/*
 * Owns the behaviour modules of one object, finds them by type and passes the start and end of
 * their life on to them. Modules are registered first and initialised together afterwards, so each
 * can find its siblings during Init().
 */
#pragma once
#include "engine/core/Log.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Infrastructure {

std::string TypeFullName(const std::type_info& type);

// Per-object container of behaviour modules, initialised in registration order.
template <class TModule> class AllModules {
public:
    template <class TPlayerModule>
    TPlayerModule* RegisterSingle(std::unique_ptr<TPlayerModule> implementation) {
        static_assert(std::is_base_of_v<TModule, TPlayerModule>);
        TPlayerModule* raw = implementation.get();
        _owned.push_back(std::move(implementation));
        _modules.push_back(raw);
        return raw;
    }

    // First module that is a TPlayerModule (or derives from it).
    template <class TPlayerModule> TPlayerModule* Single() const {
        TPlayerModule* found = nullptr;
        Single<TPlayerModule>(found);
        return found;
    }

    // Tests modules in registration order with dynamic_cast, so TModule must be polymorphic and
    // the earliest match wins. A miss logs an error and sets the caller's pointer to null.
    template <class TPlayerModule> bool Single(TPlayerModule*& module) const {
        for (TModule* m : _modules) {
            if (auto* typed = dynamic_cast<TPlayerModule*>(m)) {
                module = typed;
                return true;
            }
        }
        module = nullptr;
        engine::Log::Error("There's no such module: {0}", TypeFullName(typeid(TPlayerModule)));
        return false;
    }

    void InitializeModules() {
        for (TModule* m : _modules)
            m->Init();
    }
    void OnDestroy() {
        for (TModule* m : _modules)
            m->OnDestroy();
    }

    const std::vector<TModule*>& Modules() const { return _modules; }

private:
    // _owned keeps the modules alive; _modules holds the same objects as plain pointers for
    // lookups and loops.
    std::vector<std::unique_ptr<TModule>> _owned;
    std::vector<TModule*> _modules;
};

} // namespace Infrastructure
