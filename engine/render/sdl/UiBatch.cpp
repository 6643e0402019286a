#include "engine/render/sdl/UiBatch.h"

namespace engine::gl {
namespace {

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

} // namespace

void UiBatch::AddFan(const Vec2* screen, const Vec2* local, const Vec2* uv, size_t count,
                     const UiPaint& paint, const float* w) {
    if (count < 3 || paint.color.a <= 0.f || paint.clip.Empty())
        return;
    UiVertex base{};
    base.rgba[0] = Channel(paint.color.r);
    base.rgba[1] = Channel(paint.color.g);
    base.rgba[2] = Channel(paint.color.b);
    base.rgba[3] = Channel(paint.color.a);
    base.halfW = paint.halfSize.x;
    base.halfH = paint.halfSize.y;
    base.param = paint.param;
    base.shape = static_cast<float>(paint.shape);
    base.clip[0] = paint.clip.rect.x;
    base.clip[1] = paint.clip.rect.y;
    base.clip[2] = paint.clip.rect.z;
    base.clip[3] = paint.clip.rect.w;
    auto put = [&](size_t i) {
        UiVertex v = base;
        v.x = screen[i].x;
        v.y = screen[i].y;
        v.w = w ? w[i] : 1.f;
        v.lx = local[i].x;
        v.ly = local[i].y;
        if (uv) {
            v.u = uv[i].x;
            v.v = uv[i].y;
        }
        _vertices.push_back(v);
    };
    for (size_t i = 1; i + 1 < count; ++i) {
        put(0);
        put(i);
        put(i + 1);
    }
}

} // namespace engine::gl
