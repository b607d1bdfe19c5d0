#pragma once
// The texture a shadow map is drawn into, sampled with a depth compare and a linear filter: one
// tap is a 2×2 percentage-closer filter. And the framebuffer that draws into it.

namespace engine {

// A new texture, bound to GL_TEXTURE_2D on the active unit.
unsigned CreateShadowTexture();
// (Re)sizes the shadow texture bound to GL_TEXTURE_2D: 24-bit depths, `side` texels square.
void SizeShadowTexture(int side);
// A new framebuffer that draws depths only, into `texture`; left bound.
unsigned CreateShadowFramebuffer(unsigned texture);

}  // namespace engine
