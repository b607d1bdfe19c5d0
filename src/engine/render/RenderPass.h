#pragma once
// The passes of the 3D view and the GL state each one draws in. The driver compiles a program
// again for every state it meets, so the renderer and the shader warmer both take a pass's state
// from here: what one builds, the other finds.

namespace engine {

enum class RenderPass {
    Cone,       // lit where the stencil holds 1
    Outside,    // lit where it holds 0
    Plain,      // lit, no stencil test
    Blended,    // lit and blended over what is behind
    Depths,     // the depth pre-pass: depths only, written
    SpotCone,   // the spot's volume marked in the stencil behind the depths
    ShadowMap,  // depths only, pushed back, into a depth texture
};

inline bool IsLit(RenderPass pass) {
    return pass <= RenderPass::Blended;
}

// Every state of the pass that a program is compiled for: colour and depth masks, depth and
// stencil tests, culling, blending, polygon offset. Framebuffer, viewport and scissor are the
// caller's.
void SetPassState(RenderPass pass);

}  // namespace engine
