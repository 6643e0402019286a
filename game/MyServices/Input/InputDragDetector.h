#pragma once
#include "engine/events/Event.h"
#include "engine/math/Math.h"

#include <memory>

namespace MyServices {

class InputService;

// Turns press-and-hold into drag gestures. A drag begins on the frame the pointer has left the press
// position by more than the threshold along either axis, and ends on release.
class InputDragDetector {
public:
    // Subscribes to `perFrameEvent` (the owner's per-frame event). The subscription is tied to this
    // detector's life, so either may go first.
    InputDragDetector(InputService* inputService, float dragThreshold, engine::Event<>& perFrameEvent);
    InputDragDetector(const InputDragDetector&) = delete;
    InputDragDetector& operator=(const InputDragDetector&) = delete;

    bool IsDragging() const { return _isDragging; }
    void SetIsDragging(bool dragging) { _isDragging = dragging; }

    engine::Event<> OnBeganDrag;
    engine::Event<> OnEndedDrag;

    // While disabled nothing changes, not even on release.
    void ChangeDetection(bool newStatus) { _canDetect = newStatus; }

    // Total drag up to the previous frame; (0, 0) when not dragging.
    engine::Vec2 InitTouchDragAmount() const;
    // Movement in the last frame; (0, 0) when not dragging.
    engine::Vec2 PrevTouchDragAmount() const;

    void Update();

private:
    InputService* _inputService;
    float _dragThreshold;
    bool _canDetect = true;
    bool _isDragging = false;
    engine::Vec2 _initTouch{0.f};
    engine::Vec2 _prevTouch{0.f};
    engine::Vec2 _deltaTouch{0.f};
    std::shared_ptr<char> _life = std::make_shared<char>(0);
};

} // namespace MyServices
