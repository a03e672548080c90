#include "engine/render/Shaders.h"

#include <cstddef>

namespace engine::shaders {

const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// With LINEAR_UNIFORMS defined (the software path) the CPU hands the colours over in linear light
// once per draw instead of every pixel converting them again: uAlbedo and uEmissionLinear join
// uColor and uEmission, and the ambient and rim colours arrive linear.
const char* const MeshFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uLit;
uniform float uRim;
uniform float uSpecular;
uniform vec3 uCameraPosition;
uniform int uLightCount;
uniform vec3 uLightToward[4];
uniform vec3 uLightColor[4];
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uRimColor;
out vec4 fragColor;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }
#ifdef LINEAR_UNIFORMS
uniform vec3 uAlbedo;
uniform vec3 uEmissionLinear;
#define ALBEDO uAlbedo
#define EMISSION uEmissionLinear
#define UNIFORM_LINEAR(c) (c)
#else
#define ALBEDO ToLinear(uColor.rgb)
#define EMISSION ToLinear(uEmission)
#define UNIFORM_LINEAR(c) ToLinear(c)
#endif

void main() {
    if (!uLit) {
        fragColor = vec4(uColor.rgb + uEmission, uColor.a);
        return;
    }
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    vec3 n = normalize(vNormal);
    // Planes and quads are seen from both sides: turn the normal to the side in view. The
    // face's own normal comes from screen-space derivatives, so the meshes' winding and the
    // handedness of the projection do not matter.
    vec3 face = cross(dFdx(vWorldPosition), dFdy(vWorldPosition));
    if (dot(face, toEye) < 0.0) {
        face = -face;
    }
    if (dot(n, face) < 0.0) {
        n = -n;
    }
    vec3 albedo = ALBEDO;
    vec3 light = mix(UNIFORM_LINEAR(uAmbientGround), UNIFORM_LINEAR(uAmbientSky), n.y * 0.5 + 0.5);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        float facing = dot(n, uLightToward[i]);
        // Wrapped diffuse: the terminator is soft, as on cloth and skin.
        float diffuse = max((facing + 0.3) / 1.3, 0.0);
        light += uLightColor[i] * diffuse * diffuse;
        vec3 halfway = normalize(uLightToward[i] + toEye);
        shine += uLightColor[i] * pow(max(dot(n, halfway), 0.0), 24.0) * uSpecular * step(0.0, facing);
    }
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * uRim;
    vec3 c = albedo * light + shine + UNIFORM_LINEAR(uRimColor) * rim + EMISSION;
    fragColor = vec4(ToDisplay(c), uColor.a);
}
)";

// The unlit branch of MeshFragment alone. A CPU rasteriser runs both sides of a branch for
// every pixel and masks out the one not taken, so there an unlit mesh (the lava, the pupils)
// would pay for all the lighting it never shows.
const char* const MeshUnlitFragment = R"(
uniform vec4 uColor;
uniform vec3 uEmission;
out vec4 fragColor;
void main() {
    fragColor = vec4(uColor.rgb + uEmission, uColor.a);
}
)";

// Each vertex of a band knows its neighbours along the line, so the band is widened in screen
// space, across the line's direction there: the band faces the camera wherever it is.
const char* const LineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aPrevious;
layout(location = 2) in vec3 aNext;
layout(location = 3) in float aSide;
layout(location = 4) in float aWidth;
layout(location = 5) in vec4 aColor;
layout(location = 6) in float aAlong;
layout(location = 7) in float aRope;
uniform mat4 uViewProjection;
uniform vec2 uViewportSize;
uniform float uPixelsPerUnit;
uniform float uMinWidthPixels;
out vec4 vColor;
out float vAcross;
out float vHalfPixels;
out float vAlong;
out float vRope;

vec2 ToPixels(vec4 clip) { return clip.xy / max(clip.w, 1e-5) * uViewportSize * 0.5; }

void main() {
    vec4 clip = uViewProjection * vec4(aPosition, 1.0);
    vec2 here = ToPixels(clip);
    vec2 back = here - ToPixels(uViewProjection * vec4(aPrevious, 1.0));
    vec2 ahead = ToPixels(uViewProjection * vec4(aNext, 1.0)) - here;
    bool hasBack = dot(back, back) > 1e-8;
    bool hasAhead = dot(ahead, ahead) > 1e-8;
    vec2 dir = vec2(1.0, 0.0);
    float miter = 1.0;
    if (hasBack && hasAhead) {
        vec2 b = normalize(back);
        vec2 a = normalize(ahead);
        vec2 sum = a + b;
        dir = dot(sum, sum) > 1e-6 ? normalize(sum) : a;
        miter = 1.0 / max(dot(dir, a), 0.5);
    } else if (hasBack) {
        dir = normalize(back);
    } else if (hasAhead) {
        dir = normalize(ahead);
    }
    vec2 normal = vec2(-dir.y, dir.x);
    float core = max(aWidth * uPixelsPerUnit / max(clip.w, 1e-5), uMinWidthPixels);
    // One pixel more on each side for the soft edge.
    float halfPixels = core * 0.5 + 1.0;
    clip.xy += normal * aSide * halfPixels * miter / (uViewportSize * 0.5) * clip.w;
    gl_Position = clip;
    vColor = aColor;
    vAcross = aSide;
    vHalfPixels = halfPixels;
    vAlong = aAlong;
    vRope = aRope;
}
)";

const char* const LineFragment = R"(
in vec4 vColor;
in float vAcross;
in float vHalfPixels;
in float vAlong;
in float vRope;
out vec4 fragColor;
void main() {
    float core = vHalfPixels - 1.0;
    float fromCentre = abs(vAcross) * vHalfPixels;
    float coverage = clamp(core + 0.5 - fromCentre, 0.0, 1.0);
    vec3 c = vColor.rgb;
    if (vRope > 0.5) {
        float v = clamp(vAcross * vHalfPixels / max(core, 0.5), -1.0, 1.0);
        float round = sqrt(1.0 - v * v);
        float shade = 0.5 + 0.5 * round;
        // Twisted strands, faded out when the rope is too thin on screen to show them.
        float strands = 0.5 + 0.5 * sin((vAlong * 2.2 + v * 0.9) * 6.2831853);
        shade *= mix(1.0, mix(0.78, 1.0, strands), smoothstep(2.0, 6.0, core * 2.0));
        c = c * shade + vec3(0.12) * pow(round, 8.0) * (1.0 - abs(v));
    }
    fragColor = vec4(c, vColor.a * coverage);
}
)";

// A triangle that covers the viewport; the fragment finds its view direction from the inverse
// view-projection and blends the sky colours by how far up it looks.
const char* const SkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

const char* const SkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
vec3 ToLinear(vec3 c) { return pow(c, vec3(2.2)); }
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 c = dir.y >= 0.0 ? mix(ToLinear(uHorizon), ToLinear(uZenith), pow(dir.y, 0.6))
                          : mix(ToLinear(uHorizon), ToLinear(uGround), pow(-dir.y, 0.45));
    fragColor = vec4(pow(c, vec3(1.0 / 2.2)), 1.0);
}
)";

// The same gradient for a CPU rasteriser, where the per-pixel powers cost more than the rest of
// the frame: worked out at the corners of a grid of cells that covers the viewport, and blended
// across each cell. The rows are dense, as the gradient bends sharply at the horizon.
const char* const SkyGridVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform ivec2 uCells;
out vec3 vColor;
vec3 ToLinear(vec3 c) { return pow(c, vec3(2.2)); }
const ivec2 kCorner[6] =
    ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 at = ivec2(cell % uCells.x, cell / uCells.x) + kCorner[gl_VertexID % 6];
    vec2 ndc = vec2(at) / vec2(uCells) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 c = dir.y >= 0.0 ? mix(ToLinear(uHorizon), ToLinear(uZenith), pow(dir.y, 0.6))
                          : mix(ToLinear(uHorizon), ToLinear(uGround), pow(-dir.y, 0.45));
    vColor = pow(c, vec3(1.0 / 2.2));
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

const char* const SkyGridFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

std::string WithDefine(const char* source, const char* name) {
    std::string text(source);
    const std::size_t lineEnd = text.find('\n');
    text.insert(lineEnd + 1, std::string("#define ") + name + "\n");
    return text;
}

}  // namespace engine::shaders
