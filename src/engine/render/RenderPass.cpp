#include "engine/render/RenderPass.h"

#include <epoxy/gl.h>

namespace engine {

void SetPassState(RenderPass pass) {
    const bool lit = IsLit(pass);
    const GLboolean color = lit ? GL_TRUE : GL_FALSE;
    glColorMask(color, color, color, color);
    if (pass == RenderPass::Blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    // Casters push their depths back, against acne on the faces they shadow.
    if (pass == RenderPass::ShadowMap) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Outward faces wind clockwise on screen: the game's frame is left-handed. A closed caster
    // casts with the faces turned away from the light; the spot's volume is seen from inside.
    glFrontFace(GL_CW);
    glCullFace(pass == RenderPass::ShadowMap ? GL_FRONT : GL_BACK);
    pass == RenderPass::SpotCone ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
    // Lit passes shade the depths already laid; the spot's volume marks what lies in front of
    // its far side.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(lit ? GL_LEQUAL : pass == RenderPass::SpotCone ? GL_GEQUAL : GL_LESS);
    glDepthMask(pass == RenderPass::Depths || pass == RenderPass::ShadowMap ? GL_TRUE : GL_FALSE);
    switch (pass) {
        case RenderPass::Cone:
        case RenderPass::Outside:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0);
            glStencilFunc(GL_EQUAL, pass == RenderPass::Cone ? 1 : 0, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
        case RenderPass::SpotCone:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xff);
            glStencilFunc(GL_ALWAYS, 1, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            break;
        default:
            glDisable(GL_STENCIL_TEST);
    }
}

}  // namespace engine
