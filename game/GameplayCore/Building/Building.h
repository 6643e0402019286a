#pragma once
#include "GameplayCore/Destruction/DestroyableObject.h"

#include <vector>

namespace GameplayCore {

class DestroyablePiece;
class VehicleCanvas;

// A building has no health: the first hit on any of its pieces destroys it, and the pieces fly apart
// under the explosion's push.
class Building : public DestroyableObject {
public:
    // The floating marker above a mandatory building; may be absent.
    engine::Ref<VehicleCanvas> vehicleCanvas;

    void Init() override;

private:
    void SetupUI();

    std::vector<DestroyablePiece*> _destroyablePieces;
};

} // namespace GameplayCore
