#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Hue, saturation and value (each 0..1) to red, green and blue, and back. A grey has hue 0.
Color HsvToRgb(float hue, float saturation, float value, float alpha = 1.f);
Vec3 RgbToHsv(Color rgb);

// A hue, saturation and value colour picker: a square whose left-to-right is saturation and
// bottom-to-top is value (drawn with the "shape/saturation-value" sprite in the current hue), a strip
// of every hue from bottom to top ("shape/hue"), a handle on each and an optional preview of the
// colour. Pressing or dragging on the square or the strip moves its handle and changes the colour.
// The alpha of a colour that is set is kept.
class ColorPicker : public Component {
public:
    Ref<Image> saturationValueArea;
    Ref<RectTransform> saturationValueHandle;
    Ref<Image> hueStrip;
    Ref<RectTransform> hueHandle;
    Ref<Graphic> preview;
    // After every change made by the player or by SetColor.
    Event<Color> onValueChanged;

    Color GetColor() const { return HsvToRgb(_hsv.x, _hsv.y, _hsv.z, _alpha); }
    void SetColor(Color color);
    void SetColorWithoutNotify(Color color);
    float Hue() const { return _hsv.x; }
    float Saturation() const { return _hsv.y; }
    float Value() const { return _hsv.z; }
    void SetHsv(float hue, float saturation, float value);

    // From the pickers' areas: a point of the square or the strip in 0..1 of its rectangle.
    void PickSaturationValue(Vec2 fraction);
    void PickHue(float fraction);

    void Start() override { UpdateVisuals(); }

private:
    void Set(Vec3 hsv, float alpha, bool notify);
    void UpdateVisuals();

    Vec3 _hsv{0.f, 0.f, 1.f};
    float _alpha = 1.f;
};

// The touch area of one part of a picker (the square or the hue strip); it sits on that part's image.
class ColorPickerArea : public Component,
                        public IPointerDownHandler,
                        public IInitializePotentialDragHandler,
                        public IDragHandler {
public:
    enum class Part { SaturationValue, Hue };
    Part part = Part::SaturationValue;
    Ref<ColorPicker> picker;

    void OnPointerDown(PointerEventData& e) override { Pick(e.position); }
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override { Pick(e.position); }

private:
    void Pick(Vec2 screenPoint);
};

} // namespace engine::ui
