#pragma once
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Quillo::QuilloToolKit::Runtime {

// A listener of the event bus that can be compared, so that it can be removed again: an action bound to
// a member function equals every other binding of the same member on the same object; an action made
// from a lambda equals only its own copies. An empty action does nothing when called.
template <class... Args> class ObserverAction {
public:
    using Function = std::function<void(Args...)>;

    ObserverAction() = default;
    ObserverAction(std::nullptr_t) {}
    template <class F>
    requires(!std::same_as<std::decay_t<F>, ObserverAction> &&
             !std::same_as<std::decay_t<F>, std::nullptr_t> && std::invocable<F&, Args...>)
        ObserverAction(F&& fn)
        : _fn(std::make_shared<const Function>(std::forward<F>(fn))) {
        _target = _fn.get();
    }

    template <class T> static ObserverAction Bind(T* target, void (T::*method)(Args...)) {
        ObserverAction action;
        action._fn = std::make_shared<const Function>(
            [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); });
        action._target = target;
        action._method.assign(typeid(method).name());
        action._method.append(reinterpret_cast<const char*>(&method), sizeof(method));
        return action;
    }

    void operator()(Args... args) const {
        if (_fn)
            (*_fn)(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return _fn != nullptr; }
    bool operator==(const ObserverAction& other) const {
        return _target == other._target && _method == other._method;
    }
    bool operator==(std::nullptr_t) const { return _fn == nullptr; }

private:
    std::shared_ptr<const Function> _fn;
    const void* _target = nullptr;
    std::string _method;
};

} // namespace Quillo::QuilloToolKit::Runtime
