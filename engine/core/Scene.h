#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: it owns its objects. The engine keeps one extra scene for objects marked to
// survive scene loads.
class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    std::vector<GameObject*> RootObjects() const;
    bool IsLoaded() const { return _loaded; }

private:
    friend class Engine;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    bool _loaded = false;
};

} // namespace engine
