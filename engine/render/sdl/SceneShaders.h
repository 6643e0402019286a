#pragma once

// GLSL 3.30 sources of the scene programs. Every scene program shares the lighting and fog block, so a
// ship, its smoke trail and the sea all fade into the same horizon.
namespace engine::gl::shaders {

inline constexpr const char* kSceneCommon = R"(
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
// The fog's ramp over distance, worked out once per frame: x * distance + y climbs from 0 where the fog
// starts to 1 where it hides everything; both are 0 without fog. A division and a branch per pixel
// would cost a software rasteriser more than the whole ramp.
uniform vec2 uFogRamp;
uniform float uTime;

// 0 near the camera, 1 where the fog hides everything.
float FogAtDistance(float d) {
    float f = clamp(d * uFogRamp.x + uFogRamp.y, 0.0, 1.0);
    return f * f * (3.0 - 2.0 * f);
}

float FogAmount(vec3 world) { return FogAtDistance(length(world - uCameraPos)); }

vec3 ApplyFog(vec3 color, vec3 world) { return mix(color, uFogColor, FogAmount(world)); }
)";

// The lit program is built in variants, one per kind of surface (SURFACE: 0 lit, 1 unlit, 2 water),
// with or without a texture (TEXTURED) and with or without the burnt and being-built looks (EFFECTS). A
// software rasteriser runs every branch of a shader for every pixel, so one program that could do all
// of it would make the whole sea pay for soot and blueprints. VERTEX_FOG works the fog out at the
// corners only, for meshes small against the fog's depth, across which it changes almost linearly.
//
// The sun's diffuse light is worked out at the corners too: the models are flat-faced, across which it
// is the same everywhere, and across the faces of round parts it changes too little to matter. Every
// square root and division a pixel does not need is worth it: the rasteriser does them exactly, at a
// price of many multiplications each. Meshes are drawn with their backs culled, so a pixel always sees
// the front of its face.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: the world matrix as three affine rows and the normal matrix as three rows, whose spare
// w components carry the texture offset and the textured flag; then colour and material values.
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iNormal0; // w: texture offset x
layout(location = 7) in vec4 iNormal1; // w: texture offset y
layout(location = 8) in vec4 iNormal2; // w: textured
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iParams; // blend amount, surface, texture scale
layout(location = 11) in vec4 iFill;   // fill threshold, has a threshold
#if VERTEX_FOG
out float vFog;
#endif
#if EFFECTS || (!VERTEX_FOG && SURFACE != 2)
#define NEEDS_WORLD 1
out vec3 vWorld;
#endif
flat out vec4 vColor;
#if SURFACE == 2
// The way to the eye, and its products with the normal and the sun's direction: all three change
// linearly across a flat face, so they are interpolated exactly.
out vec3 vToEye;
out vec2 vAlong; // normal . to eye, to eye . sun direction
out float vNormalSun; // normal . sun direction
#elif SURFACE != 1 || EFFECTS
out float vDiffuse;
#endif
#if TEXTURED
out vec2 vUv;
#endif
#if EFFECTS
out float vHeight;
flat out vec3 vEffects; // blend amount, fill threshold, has a threshold
#endif
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
#if NEEDS_WORLD
    vWorld = world.xyz;
#endif
#if VERTEX_FOG
    vFog = FogAmount(world.xyz);
#endif
    vColor = iColor;
#if SURFACE != 1 || EFFECTS
    // The normal matrix comes from the CPU, once per instance rather than once per vertex.
    vec3 n = normalize(vec3(dot(iNormal0.xyz, aNormal), dot(iNormal1.xyz, aNormal), dot(iNormal2.xyz, aNormal)));
#endif
#if SURFACE == 2
    vToEye = uCameraPos - world.xyz;
    vAlong = vec2(dot(n, vToEye), dot(vToEye, uLightDir));
    vNormalSun = dot(n, uLightDir);
#elif SURFACE != 1 || EFFECTS
    vDiffuse = max(dot(n, -uLightDir), 0.0);
#endif
#if TEXTURED
    vUv = aUv * iParams.zw + vec2(iNormal0.w, iNormal1.w);
#endif
#if EFFECTS
    vHeight = aPosition.y;
    vEffects = vec3(iParams.x, iFill.xy);
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
#if VERTEX_FOG
in float vFog;
#endif
#if EFFECTS || (!VERTEX_FOG && SURFACE != 2)
in vec3 vWorld;
#endif
flat in vec4 vColor;
#if SURFACE == 2
in vec3 vToEye;
in vec2 vAlong;
in float vNormalSun;
#elif SURFACE != 1 || EFFECTS
in float vDiffuse;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if EFFECTS
in float vHeight;
flat in vec3 vEffects;
#endif
out vec4 fragColor;

float Hash3(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
    vec4 base = vColor;
#if TEXTURED
    base *= texture(uTexture, vUv);
#endif
#if SURFACE == 2
    float diffuse = max(-vNormalSun, 0.0);
#elif SURFACE != 1 || EFFECTS
    float diffuse = vDiffuse;
#endif
#if SURFACE == 1
    vec3 color = base.rgb;
#else
    vec3 color = base.rgb * (uAmbient + uLightColor * diffuse);
#endif
#if SURFACE == 2
    // One square root and one division serve the distance (for the fog) and the way to the eye v.
    float eyeDistance2 = dot(vToEye, vToEye);
    float inverseDistance = inversesqrt(max(eyeDistance2, 1e-12));
    float nv = vAlong.x * inverseDistance;
    float vl = vAlong.y * inverseDistance;
    // The glint is (n.h)^88 with the half vector h = normalize(v - sun direction). Both are unit
    // vectors, so |v - sun|^2 = 2 - 2 v.sun and (n.h)^2 takes a division but no square root.
    float towardHalf = max(nv - vNormalSun, 0.0);
    float g2 = towardHalf * towardHalf / max(2.0 - 2.0 * vl, 1e-12);
    // Powers by repeated products: far cheaper per pixel than pow() in a software rasteriser.
    float g4 = g2 * g2;
    float g8 = g4 * g4;
    float g16 = g8 * g8;
    float g32 = g16 * g16;
    float glint = g32 * g32 * g16 * g8;
    float f = 1.0 - max(nv, 0.0);
    float f2 = f * f;
    float fresnel = f2 * f2 * f;
    color = mix(color, uFogColor, fresnel * 0.6) + uLightColor * (glint * 0.8);
#endif
#if EFFECTS
    // Being built: the paid-for part in its colours, the rest a dim blue blueprint with drawing lines,
    // and a bright seam where the fill has reached.
    if (vEffects.z > 0.5 && vHeight > vEffects.y) {
        float lines = step(0.85, fract(vHeight * 8.0));
        float grey = dot(color, vec3(0.299, 0.587, 0.114));
        color = vec3(0.12, 0.22, 0.38) + vec3(0.15, 0.3, 0.5) * (grey + lines * 0.6);
    }
    if (vEffects.z > 0.5 && abs(vHeight - vEffects.y) < 0.04)
        color = vec3(0.6, 0.95, 1.0);
    // Burnt: soot over the surface with a few embers, still shaded so the wreck keeps its shape.
    float blend = clamp(vEffects.x, 0.0, 1.0);
    if (blend > 0.0) {
        float soot = Hash3(floor(vWorld * 3.0));
        vec3 burnt = vec3(0.07, 0.065, 0.06) * (0.6 + 0.8 * diffuse) + vec3(0.05, 0.04, 0.035) * soot;
        float ember = step(0.93, soot) * (0.5 + 0.5 * sin(uTime * 3.0 + soot * 40.0));
        burnt += vec3(0.5, 0.16, 0.03) * ember * (1.0 - blend * 0.5);
        color = mix(color, burnt, blend);
    }
#endif
#if VERTEX_FOG
    fragColor = vec4(mix(color, uFogColor, vFog), base.a);
#elif SURFACE == 2
    fragColor = vec4(mix(color, uFogColor, FogAtDistance(eyeDistance2 * inverseDistance)), base.a);
#else
    fragColor = vec4(ApplyFog(color, vWorld), base.a);
#endif
}
)";

// Drawn after the opaque geometry at the far plane, so only pixels nothing covers pay for it. The
// gradient is worked out at the corners of a screen-covering grid and only interpolated per pixel: a
// software rasteriser pays for every per-pixel power function.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 aNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uBackground;
out vec3 vColor;
void main() {
    vec4 a = uInverseViewProj * vec4(aNdc, -1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(aNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = clamp(dir.y, 0.0, 1.0);
    vColor = mix(uFogColor, uBackground, pow(up, 0.45));
    gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Strips and particles are small on screen, so their fog is worked out per vertex. Additive ones fade
// out with distance instead of turning fog-coloured, as light does in haze.
inline constexpr const char* kStripVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAcross;
uniform float uAdditive;
out vec4 vColor;
out float vAcross;
void main() {
    float fog = FogAmount(aPosition);
    vColor = uAdditive > 0.5 ? vec4(aColor.rgb, aColor.a * (1.0 - fog)) : vec4(mix(aColor.rgb, uFogColor, fog), aColor.a);
    vAcross = aAcross;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kStripFragment = R"(
in vec4 vColor;
in float vAcross;
out vec4 fragColor;
void main() {
    float edge = 1.0 - pow(abs(vAcross * 2.0 - 1.0), 3.0);
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

inline constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iRotation;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform float uAdditive;
out vec4 vColor;
out vec2 vOffset;
void main() {
    float c = cos(iRotation);
    float s = sin(iRotation);
    vec2 r = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c) * iCenterSize.w;
    vec3 world = iCenterSize.xyz + uCameraRight * r.x + uCameraUp * r.y;
    float fog = FogAmount(iCenterSize.xyz);
    vColor = uAdditive > 0.5 ? vec4(iColor.rgb, iColor.a * (1.0 - fog)) : vec4(mix(iColor.rgb, uFogColor, fog), iColor.a);
    vOffset = aCorner * 2.0;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// A soft round puff: full in the middle, falling smoothly to nothing at the rim.
inline constexpr const char* kBillboardFragment = R"(
in vec4 vColor;
in vec2 vOffset;
out vec4 fragColor;
void main() {
    float r2 = dot(vOffset, vOffset);
    if (r2 >= 1.0)
        discard;
    float a = 1.0 - r2;
    fragColor = vec4(vColor.rgb, vColor.a * a * a);
}
)";

} // namespace engine::gl::shaders
