#pragma once
// Shader sources of the 3D pass, written to compile as GLSL 3.30 core and GLSL ES 3.00.

namespace engine::SceneShaders {

inline constexpr int MAX_LIGHTS = 4;

inline const char* const LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
uniform vec2 uTiling;
invariant gl_Position;  // the depth pre-pass must land on exactly the same depths
uniform int uWorldUV;
uniform vec3 uCameraPos;
uniform vec2 uFog;  // start, 1 / (end - start)
#ifdef SHADOW
uniform mat4 uShadowMatrix;
out vec4 vShadow;
#endif
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out float vSeen;  // how much of the surface shows through the fog
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    // Unit length per vertex: flat faces then need no normalising per pixel, and between the
    // vertices of a round mesh the normal is short by under one percent.
    vNormal = normalize(transpose(inverse(mat3(model))) * aNormal);
    if (uWorldUV == 1) {
        // Planar mapping by the face's main axis keeps texels square on scaled boxes.
        vec3 n = abs(vNormal);
        vec2 p = (n.x > n.y && n.x > n.z) ? world.zy : ((n.y > n.z) ? world.xz : world.xy);
        vUV = p * uTiling;
    } else {
        vUV = aUV * uTiling;
    }
    // Fog changes slowly across a surface: per vertex is enough, and saves a square root a pixel.
    vSeen = 1.0 - clamp((length(uCameraPos - world.xyz) - uFog.x) * uFog.y, 0.0, 1.0);
#ifdef SHADOW
    // Where the shadow map sees this point, pushed off the surface against acne. Linear across
    // a triangle, so the vertices can do it for the pixels.
    vShadow = uShadowMatrix * vec4(world.xyz + vNormal * 0.03, 1.0);
#endif
    gl_Position = uViewProj * world;
}
)";

// Variants are made with #defines, not uniforms: a software rasteriser runs both sides of a
// branch, and a loop over lights indexed at run time costs three times an unrolled one. LIT,
// SHADOW, GLOSSY (the highlight, for smooth materials only: it costs as much as a light), FOG,
// BLACK_FOG (fog that only darkens), LIGHTS (how many, 0..MAX_LIGHTS; with SHADOW, light 0 is the
// shadowed one) and SPOTS (bit i set when light i is a spot).
// Every variant is another compile on the first frame that needs it, so there are few: plain
// materials sample a white texture rather than having programs of their own. Colours are in a gamma-2 space
// (squared in, square root out): close to sRGB at a fraction of the cost of pow().
inline const char* const LIT_FRAGMENT = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in float vSeen;
#ifdef SHADOW
in vec4 vShadow;
#endif
layout(location = 0) out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec4 uLightPos[4];    // xyz position (a directional light's is far off against its direction)
uniform vec4 uLightDir[4];    // xyz direction it shines, w 1 / range² (0 for directional)
uniform vec4 uLightColor[4];  // rgb colour times intensity
uniform vec4 uLightCone[4];   // x cos of the outer half angle, y 1 / (cos inner - cos outer)
uniform sampler2DShadow uShadowMap;

// Light arriving from light i; `d` is the way to the light and `inv` one over its length.
vec3 Arriving(int i, bool spot, vec3 n, out vec3 d, out float inv) {
    vec4 lp = uLightPos[i];
    d = lp.xyz - vWorldPos;
    float dist2 = dot(d, d);
    inv = inversesqrt(max(dist2, 1e-8));
    // Falls to nothing at the range, smoothly, without a division; dist2 * w is never negative.
    float f = max(1.0 - dist2 * uLightDir[i].w, 0.0);
    float f2 = f * f;
    float att = f2 * f2 * max(dot(n, d), 0.0) * inv;
    // Only spots have a cone; `spot` is a constant in every call, so the other lights skip it.
    if (spot) {
        float cone = clamp((-dot(d, uLightDir[i].xyz) * inv - uLightCone[i].x) * uLightCone[i].y, 0.0, 1.0);
        att *= cone * cone * (3.0 - 2.0 * cone);
    }
    return uLightColor[i].rgb * att;
}

#ifdef SHADOW
float Shadow() {
    // One linear-filtered compare is a 2x2 percentage-closer filter: soft enough at this size,
    // and each extra tap costs as much as a light. Behind the light the cone already gives no
    // light, so a w at or below zero needs no test of its own.
    return textureProj(uShadowMap, vShadow);
}
#endif

void main() {
    vec4 t = texture(uTexture, vUV);
    vec4 base = uColor * vec4(t.rgb * t.rgb, t.a);
    vec3 color = base.rgb;
#ifdef LIT
    vec3 n = vNormal;
    vec3 light = uAmbient;
    vec3 glow = uEmission;  // what the surface gives off whatever its colour: its own light, highlights
#if LIGHTS > 0
    // Light 0 (the flashlight when there is one) also gives a highlight on smooth surfaces.
    vec3 d;
    float inv;
    vec3 first = Arriving(0, (SPOTS & 1) != 0, n, d, inv);
#ifdef SHADOW
    first *= Shadow();
#endif
    light += first;
#ifdef GLOSSY
    float h = max(dot(n, normalize(d * inv + normalize(uCameraPos - vWorldPos))), 0.0);
    float h2 = h * h; float h4 = h2 * h2; float h8 = h4 * h4; float h16 = h8 * h8;
    glow += first * (uSmoothness * 1.5 * h16 * h16);
#endif
#if LIGHTS > 1
    light += Arriving(1, (SPOTS & 2) != 0, n, d, inv);
#endif
#if LIGHTS > 2
    light += Arriving(2, (SPOTS & 4) != 0, n, d, inv);
#endif
#if LIGHTS > 3
    light += Arriving(3, (SPOTS & 8) != 0, n, d, inv);
#endif
#endif
    color = base.rgb * light + glow;
#else
    color += uEmission;
#endif
#if defined(BLACK_FOG)
    color *= vSeen;
#elif defined(FOG)
    color = mix(uFogColor, color, vSeen);
#endif
    // Every term above is a square or a sum of products of squares: never below zero.
    fragColor = vec4(sqrt(color), base.a);
}
)";

inline const char* const DEPTH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
}
)";

inline const char* const DEPTH_FRAGMENT = R"(
void main() {}
)";

}  // namespace engine::SceneShaders
