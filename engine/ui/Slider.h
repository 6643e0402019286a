#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A value between a minimum and a maximum set by pressing or dragging along the slider. The fill
// rectangle is stretched from the start to the value and the handle sits at the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetRange(float minValue, float maxValue);
    // Whole numbers round the value (and every later value) to an integer.
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Lerp(_minValue, _maxValue, t)); }

    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void UpdateVisuals();
    void UpdateFromPointer(Vec2 screenPoint);
    int Axis() const;
    bool Reversed() const;

    float _minValue = 0.f;
    float _maxValue = 1.f;
    bool _wholeNumbers = false;
    float _value = 0.f;
};

} // namespace engine::ui
