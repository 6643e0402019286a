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
    // In creation order. Between removals of one destroy flush, a removed object leaves an empty slot
    // (nullptr) that the end of the flush closes: readers during a flush skip empty slots.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    std::vector<GameObject*> RootObjects() const;
    bool IsLoaded() const { return _loaded; }

private:
    friend class Engine;
    std::string _name;
    // Appends, remembering the slot; closes the empty slots removals left, keeping the order.
    void Adopt(std::unique_ptr<GameObject> object);
    void CloseGaps();
    std::vector<std::unique_ptr<GameObject>> _objects;
    bool _hasGaps = false;
    bool _loaded = false;
};

} // namespace engine
