/*
 * GLSL sources for the three programs RenderSystem builds: lit meshes, world-space effects and
 * screen quads. The attribute locations must match the vertex layouts set up for the buffers, and
 * uniforms are looked up by name, so renaming one here means changing the lookup too. Effects and
 * quads both multiply a texture by the vertex colour but clip in different units.
 */
#pragma once

namespace maskfire::shaders {

// Lit meshes: a directional light with a sky/ground ambient; emissive surfaces skip lighting.
inline constexpr const char* LIT_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// The ambient blends by the normal's height: n.y of 1 gives pure sky, -1 pure ground, 0 an even
// mix. uLightDirection points the way the light travels, hence the minus, and must arrive
// normalised.
inline constexpr const char* LIT_FRAGMENT = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform int uEmissive;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (uEmissive == 1) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    fragColor = vec4(base.rgb * (ambient + uLightColor * diffuse * 0.72), base.a);
}
)";

// See-through world geometry: particles, lines, trails, shadows, world canvases.
inline constexpr const char* EFFECT_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// gl_FragCoord counts framebuffer pixels from the bottom left, so uClip (min x, min y, max x, max
// y) must be scaled to those before it is set.
inline constexpr const char* EFFECT_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uClip;
uniform int uClipped;
out vec4 fragColor;
void main() {
    if (uClipped == 1 && (gl_FragCoord.x < uClip.x || gl_FragCoord.y < uClip.y ||
                          gl_FragCoord.x > uClip.z || gl_FragCoord.y > uClip.w)) {
        discard;
    }
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Interface quads in screen pixels, origin bottom-left, each with its own clip rectangle.
inline constexpr const char* OVERLAY_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vClip;
out vec2 vPixel;
void main() {
    vUv = aUv;
    vColor = aColor;
    vClip = aClip;
    vPixel = aPosition;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vPixel is the quad's own position, interpolated, so the clip rectangle stays in the same units
// as the corners whatever the framebuffer's size.
inline constexpr const char* OVERLAY_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
in vec2 vPixel;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x > vClip.z || vPixel.y > vClip.w) {
        discard;
    }
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace maskfire::shaders
