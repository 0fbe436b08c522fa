// A test-only native helper of the JNI scenarios: the GL context a phone's surface view would
// give the game-loop thread, made here on Mesa's surfaceless EGL with a framebuffer object of
// the surface's size, and the comparison of what the game drew there with a software frame.
#include "engine/render/gles2/EglHeadlessContext.h"
#include "engine/render/gles2/OffscreenTarget.h"
#include "tests/support/ArtSetMarks.h"
#include "tests/support/FrameAgreement.h"
#include "tests/support/Pictures.h"

#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Lives on the game-loop thread, the only one that calls in.
struct Surface {
    std::unique_ptr<engine::gles2::EglHeadlessContext> context;
    std::unique_ptr<engine::gles2::OffscreenTarget> target;
};
Surface gSurface;

std::string utf8(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return out;
}

// The frame as a design-sized picture: each design pixel read at its centre on the surface.
engine::RgbaPixels atDesignPixels(const engine::RgbaPixels& frame, int width, int height) {
    if (frame.width == width && frame.height == height) return frame;
    engine::RgbaPixels out = engine::RgbaPixels::transparent(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int sx = int((float(x) + 0.5f) * float(frame.width) / float(width));
            const int sy = int((float(y) + 0.5f) * float(frame.height) / float(height));
            for (int c = 0; c < 4; ++c) out.at(x, y)[c] = frame.at(sx, sy)[c];
        }
    return out;
}

}  // namespace

// What pixel() read of the surface, until the next swap.
engine::RgbaPixels gRead;
bool gReadSinceSwap = false;

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_riddlewheels_game_TestGl_makeContext(JNIEnv*, jclass, jint width,
                                                                         jint height) {
    std::string error;
    gSurface.target.reset();
    gSurface.context = engine::gles2::EglHeadlessContext::make(error);
    if (gSurface.context) gSurface.target = engine::gles2::OffscreenTarget::make(width, height);
    if (!gSurface.target) {
        std::fprintf(stderr, "TestGl: no GL surface of %d x %d: %s\n", int(width), int(height),
                     error.c_str());
        gSurface = {};
        return JNI_FALSE;
    }
    gSurface.target->bind();
    return JNI_TRUE;
}

// The context goes as Android drops it: everything in it is gone, nothing is freed first.
JNIEXPORT void JNICALL Java_com_riddlewheels_game_TestGl_destroyContext(JNIEnv*, jclass) {
    if (gSurface.target) gSurface.target->abandon();
    gSurface = {};
}

// What a surface view does after each onDrawFrame; with no window to swap, a flush.
JNIEXPORT void JNICALL Java_com_riddlewheels_game_TestGl_swapBuffers(JNIEnv*, jclass) {
    gReadSinceSwap = false;
    glFlush();
}

JNIEXPORT void JNICALL Java_com_riddlewheels_game_TestGl_finish(JNIEnv*, jclass) { glFinish(); }

JNIEXPORT jint JNICALL Java_com_riddlewheels_game_TestGl_glError(JNIEnv*, jclass) {
    return jint(glGetError());
}

// Texture names alive in the current context, of the first `upTo`.
JNIEXPORT jint JNICALL Java_com_riddlewheels_game_TestGl_liveTextureNames(JNIEnv*, jclass, jint upTo) {
    jint live = 0;
    for (GLuint name = 1; name <= GLuint(upTo); ++name) live += glIsTexture(name) == GL_TRUE;
    return live;
}

// The art set (1 or 2) whose mark the surface shows, 0 for neither: see ArtSetMarks.h.
// Makes `count` textures of its own in the current context, as an app's other drawing would.
JNIEXPORT jint JNICALL Java_com_riddlewheels_game_TestGl_makeTextures(JNIEnv*, jclass, jint count) {
    jint made = 0;
    for (jint i = 0; i < count; ++i) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        const unsigned char pixel[4] = {1, 2, 3, 4};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        made += glIsTexture(name) == GL_TRUE;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return made;
}

// Leaves a GL error pending (GL_INVALID_ENUM), as a faulty call elsewhere in an app would.
JNIEXPORT void JNICALL Java_com_riddlewheels_game_TestGl_raiseGlError(JNIEnv*, jclass) { glEnable(0xFFFF); }

// The colour of the surface's pixel (x right, y down from the top-left) as 0xRRGGBB; -1 off it.
// The surface is read once per swap, however many pixels are asked for.
JNIEXPORT jint JNICALL Java_com_riddlewheels_game_TestGl_pixel(JNIEnv*, jclass, jint x, jint y) {
    if (!gSurface.target) return -1;
    if (!gReadSinceSwap) {
        gRead = gSurface.target->readPixels();
        gReadSinceSwap = true;
    }
    const engine::RgbaPixels& frame = gRead;
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return -1;
    const std::uint8_t* p = frame.at(x, y);
    return jint((p[0] << 16) | (p[1] << 8) | p[2]);
}

JNIEXPORT jint JNICALL Java_com_riddlewheels_game_TestGl_artSetShown(JNIEnv*, jclass) {
    return gSurface.target ? jint(testsupport::artSetMarkShown(gSurface.target->readPixels())) : 0;
}

// Compares the surface with the software frame in `png`: "" when they match (at least 99 %
// of pixels within 32 a channel and within 4 where the surface has the design's size),
// else why not. The figures go to standard output either way.
JNIEXPORT jstring JNICALL Java_com_riddlewheels_game_TestGl_compareWithPicture(JNIEnv* env, jclass,
                                                                               jstring png) {
    std::string verdict;
    try {
        const engine::RgbaPixels reference = testsupport::readPictureFile(utf8(env, png));
        const engine::RgbaPixels surface =
            gSurface.target ? gSurface.target->readPixels() : engine::RgbaPixels{};
        const bool stretched = surface.width != reference.width || surface.height != reference.height;
        const engine::RgbaPixels frame = atDesignPixels(surface, reference.width, reference.height);
        const testsupport::Agreement a = testsupport::compareFrames(reference, frame);
        std::ostringstream figures;
        figures << surface.width << " x " << surface.height << " against " << utf8(env, png) << ": "
                << 100 * a.shareWithin32() << " % within 32, " << 100 * a.shareWithin4()
                << " % within 4, largest " << a.largest;
        std::printf("%s\n", figures.str().c_str());
        std::fflush(stdout);
        if (a.shareWithin32() < 0.99 || (!stretched && a.shareWithin4() < 0.99)) verdict = figures.str();
    } catch (const std::exception& e) {
        verdict = e.what();
    }
    return env->NewStringUTF(verdict.c_str());
}

}  // extern "C"
