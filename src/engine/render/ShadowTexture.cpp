/*
 * Makes the depth texture of a shadow map and a framebuffer that renders into it.
 * CreateShadowTexture only sets sampling state, so SizeShadowTexture must give it storage while it
 * is still bound, before anything is drawn into it.
 */
#include "engine/render/ShadowTexture.h"

#include <epoxy/gl.h>

namespace engine {

unsigned CreateShadowTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return texture;
}

void SizeShadowTexture(int side) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, side, side, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
}

unsigned CreateShadowFramebuffer(unsigned texture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    // With no colour attachment, colour draws and reads are turned off. The array call also exists
    // in GLES 3.0, which has no glDrawBuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    return framebuffer;
}

}  // namespace engine
