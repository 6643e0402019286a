#include "MyServices/Input/InputDragDetector.h"

#include "MyServices/Input/InputService.h"

#include <cmath>

namespace MyServices {

InputDragDetector::InputDragDetector(InputService* inputService, float dragThreshold,
                                     engine::Event<>& perFrameEvent)
    : _inputService(inputService), _dragThreshold(dragThreshold) {
    perFrameEvent.AddListener(std::weak_ptr<const void>(_life), [this] { Update(); });
}

engine::Vec2 InputDragDetector::InitTouchDragAmount() const {
    return _isDragging ? _prevTouch - _initTouch : engine::Vec2(0.f);
}

engine::Vec2 InputDragDetector::PrevTouchDragAmount() const {
    return _isDragging ? _deltaTouch : engine::Vec2(0.f);
}

void InputDragDetector::Update() {
    if (!_canDetect || !_inputService)
        return;
    // One case per frame, a new press first: a press in the same frame as a release starts over.
    if (_inputService->WasClicked()) {
        _initTouch = _inputService->GetInputPos();
        _prevTouch = _initTouch;
    } else if (_inputService->IsHold() && !_isDragging) {
        const engine::Vec2 moved = _inputService->GetInputPos() - _initTouch;
        if (std::abs(moved.x) > _dragThreshold || std::abs(moved.y) > _dragThreshold) {
            OnBeganDrag.Invoke();
            _isDragging = true;
        }
    } else if (_inputService->IsHold()) {
        // The first movement of a drag is measured from the press, which _prevTouch still holds.
        const engine::Vec2 position = _inputService->GetInputPos();
        _deltaTouch = position - _prevTouch;
        _prevTouch = position;
    } else if (_inputService->WasReleased()) {
        if (_isDragging)
            OnEndedDrag.Invoke();
        _isDragging = false;
    }
}

} // namespace MyServices
