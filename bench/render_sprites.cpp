// Frame cost of drawing sprites through the engine (nodes under a layer, Director visit,
// SdlBackend) against the fastest bare SDL2 code for the same picture, on the software
// renderer (offscreen 640 x 960) and on an OpenGL renderer where a hidden window can get one
// (run under `xvfb-run -s "-screen 0 1280x1024x24"` with SDL_VIDEODRIVER=x11 for Mesa's
// llvmpipe).
//   A: 2000 rotated, alpha-blended 64 x 64 sprites, every angle changing every frame.
//   B: a full-screen opaque ground picture and 600 alpha-blended 32 x 32 bullets moving down.
// Usage: bench_render_sprites [frames] [A|B]   (default 40 measured frames per path, both cases)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// The render target, the ground picture and the design resolution share this size, so one scene
// unit is one pixel and neither path has to scale the ground.
constexpr int kWidth = 640, kHeight = 960;

// Deterministic positions and angles.
struct Lcg {
    // The fixed seed makes each makeItems call for a workload return the same items, so the bare
    // and engine paths start from the same picture.
    uint32_t s = 12345;
    float next() {
        s = s * 1664525u + 1013904223u;
        // The multiplication wraps modulo 2^32 by the rules of unsigned arithmetic. The top 24
        // bits, which a float holds exactly, are divided by 2^24, so the result is at least 0 and
        // stays below 1.
        return float(s >> 8) / float(1 << 24);
    }
};

// A soft disc with a ring: alpha falls off towards the edge.
std::vector<uint8_t> discPixels(int size, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(std::size_t(size * size * 4));
    const float c = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The distance is 0 in the middle and about 1 at the middle of each side. Alpha is
            // full up to 0.2, then falls: at 1.0 it is 0.2, stored as about 51, and in the
            // corners, at 1.41, it is clamped to 0. The ring covers distances from 0.52 to 0.68.
            float d = std::hypot(x - c, y - c) / c;
            float a = std::clamp(1.2f - d, 0.0f, 1.0f);
            bool ring = std::fabs(d - 0.6f) < 0.08f;
            uint8_t* p = &px[std::size_t((y * size + x) * 4)];
            p[0] = ring ? 255 : r;
            p[1] = ring ? 255 : g;
            p[2] = ring ? 255 : b;
            p[3] = uint8_t(a * 255);
        }
    return px;
}

std::vector<uint8_t> groundPixels() {
    std::vector<uint8_t> px(std::size_t(kWidth * kHeight * 4));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &px[std::size_t((y * kWidth + x) * 4)];
            p[0] = uint8_t(40 + (x * 7 + y * 3) % 40);
            // Squares of 32 pixels alternate between green 90 and 120, while red and blue vary
            // from pixel to pixel, so the ground is not one flat colour.
            p[1] = uint8_t(90 + ((x / 32 + y / 32) % 2) * 30);
            p[2] = uint8_t(40 + (y % 64));
            p[3] = 255;
        }
    return px;
}

// One sprite's state, shared by the bare and engine paths. The position is the sprite's centre
// with y pointing up, the angle is in degrees and the spin is in degrees per frame.
struct Item {
    float x, y, angle, spin;
};

struct Workload {
    // The first letter is the case's key: runRenderer compares it with the letter from the command
    // line.
    const char* name;
    int spriteSize;
    int count;
    bool rotated;  // A: every sprite turns each frame; B: bullets move down
    bool ground;
};

std::vector<Item> makeItems(const Workload& w) {
    Lcg rng;
    std::vector<Item> items(std::size_t(w.count));
    for (Item& it : items) {
        // Four numbers are drawn per item in a fixed order, even where the workload does not
        // rotate, so changing the order changes the picture. The spin falls between 1 and 4
        // degrees a frame.
        it.x = rng.next() * kWidth;
        it.y = rng.next() * kHeight;
        it.angle = rng.next() * 360;
        it.spin = 1 + rng.next() * 3;
    }
    return items;
}

void step(const Workload& w, std::vector<Item>& items) {
    for (Item& it : items) {
        if (w.rotated) {
            it.angle = std::fmod(it.angle + it.spin, 360.0f);
        } else {
            it.y -= 6;
            // A 32-pixel bullet has left the bottom once its centre is below -16. Adding 992 puts
            // it just above the top edge: from -14 it steps to -20 and comes back at 972, where
            // its lower part is already in view.
            if (it.y < -16) it.y += kHeight + 32;
        }
    }
}

// Median frame time in microseconds of `frames` frames after a short warm-up.
double measure(int frames, const std::function<void()>& frame, const std::function<void()>& sync) {
    // The first frames carry one-time costs such as texture uploads and growing buffers, so they
    // run untimed.
    for (int i = 0; i < 5; ++i) {
        frame();
        sync();
    }
    std::vector<double> us;
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        sync();
        auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    // The median keeps a few interrupted frames from shifting the result. With 40 samples this is
    // index 20, the upper of the two middle ones. At least one frame is needed; main asks for no
    // fewer than 3.
    return us[us.size() / 2];
}

// ---- bare SDL2 ----

struct BareTextures {
    SDL_Texture* sprite = nullptr;
    SDL_Texture* ground = nullptr;
    ~BareTextures() {
        if (sprite) SDL_DestroyTexture(sprite);
        if (ground) SDL_DestroyTexture(ground);
    }
};

SDL_Texture* bareTexture(SDL_Renderer* r, int w, int h, const std::vector<uint8_t>& rgba, bool software,
                         SDL_BlendMode blend) {
    // The fastest upload format on each renderer: the surface's own on software, RGBA on GL.
    const uint32_t format = software ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, w, h);
    // The pixels arrive as R, G, B, A bytes, which SDL names ABGR8888 on a little-endian machine.
    // They are converted once here, so the measured frames pay for no format change.
    std::vector<uint8_t> converted(rgba.size());
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4, format, converted.data(), w * 4);
    SDL_UpdateTexture(t, nullptr, converted.data(), w * 4);
    // Blending is set per texture: the opaque ground is copied without it, while the sprites need
    // it for their soft edges.
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetTextureScaleMode(t, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return t;
}

void bareClear(SDL_Renderer* r) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
}

void bareCopies(SDL_Renderer* r, const BareTextures& t, const Workload& w, const std::vector<Item>& items) {
    bareClear(r);
    if (w.ground) SDL_RenderCopy(r, t.ground, nullptr, nullptr);
    const float half = w.spriteSize / 2.0f;
    for (const Item& it : items) {
        // SDL wants the top-left corner with y pointing down, so the centre is flipped and moved
        // by half a sprite. A 64-pixel sprite at y 100 starts at 960 - 100 - 32 = 828.
        SDL_FRect dst{it.x - half, float(kHeight) - it.y - half, float(w.spriteSize), float(w.spriteSize)};
        if (w.rotated) {
            // The null centre makes SDL turn the sprite about the middle of its rectangle,
            // clockwise for positive degrees.
            SDL_RenderCopyExF(r, t.sprite, nullptr, &dst, it.angle, nullptr, SDL_FLIP_NONE);
        } else {
            SDL_RenderCopyF(r, t.sprite, nullptr, &dst);
        }
    }
    SDL_RenderPresent(r);
}

// Puts the sprites into one triangle list and submits it with a single call, possible because they
// share one texture. The caller passes in both buffers so that their memory is reused from frame
// to frame.
void bareGeometry(SDL_Renderer* r, const BareTextures& t, const Workload& w, const std::vector<Item>& items,
                  std::vector<SDL_Vertex>& v, std::vector<int>& idx) {
    bareClear(r);
    if (w.ground) SDL_RenderCopy(r, t.ground, nullptr, nullptr);
    v.clear();
    idx.clear();
    const float half = w.spriteSize / 2.0f;
    const SDL_Color white{255, 255, 255, 255};
    for (const Item& it : items) {
        // These are the cosine and sine of 0, so unrotated sprites go through the same corner
        // formula without any trigonometry.
        float cs = 1, sn = 0;
        if (w.rotated) {
            float rad = it.angle * float(M_PI) / 180;
            cs = std::cos(rad), sn = std::sin(rad);
        }
        const float cx = it.x, cy = float(kHeight) - it.y;
        const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        int base = int(v.size());
        for (int k = 0; k < 4; ++k) {
            float x = corners[k][0], y = corners[k][1];
            // With y pointing down this turns clockwise, as SDL_RenderCopyExF does. At 90 degrees
            // the corner (-32, -32) moves to (32, -32), from top left to top right.
            v.push_back({{cx + x * cs - y * sn, cy + x * sn + y * cs}, white, {uv[k][0], uv[k][1]}});
        }
        // Two triangles share the diagonal from corner 0 to corner 2, so a sprite takes 4 vertices
        // and 6 indices; case A submits 8000 and 12000. The base must be read before the corners
        // are appended.
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    SDL_RenderGeometry(r, t.sprite, v.data(), int(v.size()), idx.data(), int(idx.size()));
    SDL_RenderPresent(r);
}

// ---- the engine ----

struct EngineScene {
    RefPtr<Scene> scene;
    std::vector<Sprite*> sprites;  // owned by the layer
};

EngineScene buildScene(const Workload& w, const std::vector<Item>& items, Texture* spriteTex,
                       Texture* groundTex) {
    EngineScene s;
    s.scene = Scene::create();
    Layer* layer = Layer::create();
    s.scene->addChild(layer);
    if (w.ground) {
        Sprite* ground = Sprite::createWithTexture(groundTex);
        // Anchored at its lower left corner and left at the origin, the ground covers the whole
        // 640 x 960 view; order -1 puts it beneath the sprites.
        ground->setAnchorPoint({0, 0});
        layer->addChild(ground, -1);
    }
    for (const Item& it : items) {
        Sprite* sp = Sprite::createWithTexture(spriteTex);
        sp->setPosition(it.x, it.y);
        if (w.rotated) sp->setRotation(it.angle);
        layer->addChild(sp);
        s.sprites.push_back(sp);
    }
    return s;
}

// Writes only the property that changes in this workload, so the nodes are not charged for setters
// whose value stays the same.
void applyItems(EngineScene& s, const Workload& w, const std::vector<Item>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (w.rotated) {
            s.sprites[i]->setRotation(items[i].angle);
        } else {
            s.sprites[i]->setPosition(items[i].x, items[i].y);
        }
    }
}

const char* strategyName(SdlBackend::SubmitStrategy s) {
    return s == SdlBackend::SubmitStrategy::PerSprite ? "per-sprite copies" : "batched geometry";
}

// Runs each chosen workload through both bare paths, then through the engine with the backend's
// own strategy and with the other one. All of them draw on the same SDL renderer, so the ratio
// compares submission code and not devices.
void runRenderer(SdlBackend& backend, int frames, char only, const std::function<void()>& sync) {
    const bool software = backend.rendererName() == "software";
    SDL_Renderer* r = backend.sdlRenderer();
    std::printf("\n== renderer %s (%d x %d pixels), engine strategy: %s ==\n", backend.rendererName().c_str(),
                backend.pixelWidth(), backend.pixelHeight(), strategyName(backend.submitStrategy()));

    Director* director = Director::shared();
    // Whatever an earlier renderer's run left in the director is dropped first; the sizes and the
    // backend are set after that and before any scene runs.
    director->shutDown();
    director->setFrameSize(kWidth, kHeight);
    director->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::FixedHeight);
    director->setRenderBackend(&backend);

    const Workload workloads[] = {
        {"A: 2000 rotated 64x64 alpha sprites", 64, 2000, true, false},
        {"B: ground + 600 32x32 bullets", 32, 600, false, true},
    };
    for (const Workload& w : workloads) {
        // A zero letter means no filter. The comparison is case-sensitive, so "a" matches neither
        // workload.
        if (only && w.name[0] != only) continue;
        const std::vector<uint8_t> spritePx = discPixels(w.spriteSize, 250, 120, 40);
        const std::vector<uint8_t> groundPx = groundPixels();
        BareTextures bare;
        bare.sprite = bareTexture(r, w.spriteSize, w.spriteSize, spritePx, software, SDL_BLENDMODE_BLEND);
        bare.ground = bareTexture(r, kWidth, kHeight, groundPx, software, SDL_BLENDMODE_NONE);

        std::vector<Item> items = makeItems(w);
        std::vector<SDL_Vertex> verts;
        std::vector<int> idx;
        const double copies = measure(
            frames,
            [&] {
                step(w, items);
                bareCopies(r, bare, w, items);
            },
            sync);
        // Restarting from the same items gives this path the same sequence of positions and angles
        // as the one before it.
        items = makeItems(w);
        const double geometry = measure(
            frames,
            [&] {
                step(w, items);
                bareGeometry(r, bare, w, items, verts, idx);
            },
            sync);

        RefPtr<Texture> spriteTex = Texture::createWithPixels(w.spriteSize, w.spriteSize, spritePx);
        RefPtr<Texture> groundTex = Texture::createWithPixels(kWidth, kHeight, groundPx);
        items = makeItems(w);
        EngineScene scene = buildScene(w, items, spriteTex.get(), groundTex.get());
        director->runWithScene(scene.scene.get());
        // Moving the items is part of the timed frame here as in the bare paths, so it weighs on
        // both sides of the ratio.
        auto engineFrame = [&] {
            step(w, items);
            applyItems(scene, w, items);
            director->stepFrame();
        };
        const SdlBackend::SubmitStrategy chosen = backend.submitStrategy();
        const double engine = measure(frames, engineFrame, sync);
        // Copied before the strategy is switched, so the printed counts describe the last frame
        // drawn with the chosen strategy.
        const SdlBackend::FrameStats stats = backend.frameStats();
        const SdlBackend::SubmitStrategy other = chosen == SdlBackend::SubmitStrategy::PerSprite
                                                     ? SdlBackend::SubmitStrategy::Batched
                                                     : SdlBackend::SubmitStrategy::PerSprite;
        backend.setSubmitStrategy(other);
        // The items carry on from where the previous run stopped; the number of sprites and their
        // size are unchanged.
        const double engineOther = measure(frames, engineFrame, sync);
        // The next workload reads the backend's current strategy as the chosen one, so it has to
        // be put back here.
        backend.setSubmitStrategy(chosen);
        director->shutDown();
        // Set again after the shutdown, in the same order as at the top, so that the next
        // workload's scene starts under the same sizes.
        director->setFrameSize(kWidth, kHeight);
        director->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::FixedHeight);
        spriteTex.reset();
        groundTex.reset();
        AutoreleasePool::shared().drain();

        // The engine is held against the better bare path. With 3000 us for copies, 2000 for
        // geometry and 2300 for the engine, the ratio is 1.15, within the goal.
        const double fastest = std::min(copies, geometry);
        std::printf("%s\n", w.name);
        std::printf("  bare SDL_RenderCopy(Ex) per sprite   %10.0f us/frame\n", copies);
        std::printf("  bare one SDL_RenderGeometry call     %10.0f us/frame\n", geometry);
        std::printf("  engine, %-27s %10.0f us/frame   (%d copies, %d geometry calls, %d uploads)\n",
                    strategyName(chosen), engine, stats.copies, stats.geometry, stats.uploads);
        std::printf("  engine, %-27s %10.0f us/frame   (the other strategy, for comparison)\n",
                    strategyName(other), engineOther);
        std::printf("  ratio engine / faster bare path      %10.2f   (goal <= 1.2)\n", engine / fastest);
    }
    // The director was given a plain pointer to a backend that main owns, so it is detached before
    // main destroys it.
    director->setRenderBackend(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 3, so measure has samples to pick
    // from.
    const int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 40;
    const char only = argc > 2 ? argv[2][0] : 0;
    Log::setEcho(true);

    {
        // The block ends the offscreen renderer's life before video is initialised for the window.
        std::unique_ptr<SdlBackend> offscreen = SdlBackend::createOffscreen(kWidth, kHeight);
        if (!offscreen) {
            std::printf("cannot create the offscreen software renderer\n");
            return 1;
        }
        // Software drawing is finished when the frame call returns, so there is nothing to wait
        // for.
        runRenderer(*offscreen, frames, only, [] {});
    }

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // OpenGL is optional: without video or a window the program still ends with 0, and only a
        // failure of the software renderer returns 1.
        std::printf("\nOpenGL: skipped (no video: %s)\n", SDL_GetError());
        return 0;
    }
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        std::printf("\nOpenGL: skipped (no OpenGL window under video driver %s: %s)\n",
                    SDL_GetCurrentVideoDriver(), SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 0;
    }
    {
        // Declared in an inner block so that the backend, with its renderer, is gone before the
        // window it draws to is destroyed.
        std::unique_ptr<SdlBackend> gl =
            SdlBackend::createForWindow(window, SdlBackend::WindowRenderer::OpenGl);
        // A prefix test, so names such as "opengles2" pass too, while a fallback to another
        // renderer is reported and not measured as OpenGL.
        if (!gl || gl->rendererName().rfind("opengl", 0) != 0) {
            std::printf("\nOpenGL: skipped (renderer is %s)\n", gl ? gl->rendererName().c_str() : "none");
        } else {
            // Frames are only done when the GPU (llvmpipe's threads) is done.
            using GlFinish = void (*)();
            // Looked up at run time, so the program needs no link to an OpenGL library. The lookup
            // can return null, in which case the sync does nothing and frames are timed only up to
            // submission.
            auto finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
            runRenderer(*gl, frames, only, [finish] {
                if (finish) finish();
            });
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}
