#include "engine/render/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileWrite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureHandle.h"

namespace engine {

// Sprite submission, decided here and nowhere else. Numbers from bench_render_sprites
// (640 x 960, SDL 2.26, median frame; A = 2000 rotated 64 x 64 alpha sprites, B = full-screen
// ground + 600 32 x 32 bullets):
//  - software renderer: per-sprite copies A 54 ms, B 2.7 ms; one batched geometry call
//    A 173 ms. SDL_RenderGeometry fills triangles pixel by pixel with interpolated texture
//    coordinates, SDL_RenderCopyEx rotates into a scratch surface and blits with SDL's
//    blitters, so every sprite is one copy; only a skewed sprite (non-uniform scale under a
//    rotated parent), which no copy can show, goes through geometry.
//  - OpenGL (Mesa llvmpipe): batched geometry A 12.4 ms, per-sprite copies 13.0 ms; equal
//    within noise there because llvmpipe's fill dominates, while on a real GPU driver each
//    copy is a draw call of its own. Consecutive quads of one texture and blend mode go out
//    as one SDL_RenderGeometry call.
SdlBackend::SubmitStrategy SdlBackend::strategyForRenderer(const std::string& rendererName) {
    return rendererName == "software" ? SubmitStrategy::PerSprite : SubmitStrategy::Batched;
}

namespace {

SDL_BlendMode sdlBlend(Blend blend) {
    return blend.mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// An SDL stream that appends what is written to a byte vector: the PNG is made in memory and
// written to its file by one checked write.
SDL_RWops* openByteSink(std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // libpng only asks where it is; the stream only grows.
        if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return SDL_SetError("byte sink cannot seek");
        return Sint64(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        const auto* p = static_cast<const uint8_t*>(data);
        out->insert(out->end(), p, p + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

bool writePng(const RgbaImage& image, const std::string& path, bool pictureRule) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        log("screenshot: cannot wrap pixels: %s", SDL_GetError());
        return false;
    }
    std::vector<uint8_t> png;
    SDL_RWops* sink = openByteSink(png);
    const bool encoded = sink && IMG_SavePNG_RW(s, sink, 1) == 0;
    SDL_FreeSurface(s);
    if (!encoded) {
        log("screenshot: cannot encode %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    std::string error;
    const bool ok = pictureRule ? writePictureFile(path, png.data(), png.size(), error)
                                : writeFileChecked(path, png.data(), png.size(), error);
    if (!ok) log("screenshot: %s", error.c_str());
    return ok;
}

// Near-zero length in pixels: such sprites cover nothing.
constexpr float kTinyPixels = 1e-4f;

// Float noise (31.99998 for 32) would make SDL round a size down and stretch the picture on
// the slow scaling path, or move it a pixel: values that are all but whole become whole.
float snapped(float v) {
    const float r = std::round(v);
    return std::fabs(v - r) < 1e-3f ? r : v;
}
SDL_FRect snapped(SDL_FRect r) {
    return {snapped(r.x), snapped(r.y), snapped(r.w), snapped(r.h)};
}

}  // namespace

// Backend handle of one Texture, kept in Texture::backendData.
struct SdlBackend::Handle final : TextureHandle {
    SdlBackend* owner = nullptr;
    SDL_Texture* sdl = nullptr;
    int w = 0, h = 0;
    uint32_t version = 0;   // texture version that sdl shows (0 = none)
    bool failed = false;    // upload of `version` failed: not retried every frame
    bool opaque = false;    // every pixel has alpha 255: normal blending is a plain copy
    std::size_t index = 0;  // position in owner->handles_
    // State last set on sdl, so unchanged state is not sent again.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    int blend = -1;

    void destroy() override {
        if (owner) owner->forget(this);
        delete this;
    }
    void dropSdl() {
        if (sdl) SDL_DestroyTexture(sdl);
        sdl = nullptr;
        version = 0;
        failed = false;
    }
    void setState(Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca, int mode) {
        if (cr != r || cg != g || cb != b) {
            SDL_SetTextureColorMod(sdl, cr, cg, cb);
            r = cr, g = cg, b = cb;
        }
        if (ca != a) {
            SDL_SetTextureAlphaMod(sdl, ca);
            a = ca;
        }
        if (mode != blend) {
            SDL_SetTextureBlendMode(sdl, SDL_BlendMode(mode));
            blend = mode;
        }
    }
};

SdlBackend::SdlBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "unknown";
    name_ = "sdl-" + rendererName_;
    strategy_ = strategyForRenderer(rendererName_);
    // Software: nearest sampling (linear filtering costs more than the rest of the copy).
    nearest_ = rendererName_ == "software";
    // Software blits are fastest between equal formats; GL takes RGBA bytes as they are.
    textureFormat_ = rendererName_ == "software" ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
    SDL_GetRendererOutputSize(renderer_, &pixelW_, &pixelH_);
    batchVertices_.reserve(4 * 1024);
    batchIndices_.reserve(6 * 1024);
    if (!currentRenderBackend()) setCurrentRenderBackend(this);
}

SdlBackend::~SdlBackend() {
    for (Handle* h : handles_) {
        h->dropSdl();
        h->owner = nullptr;
    }
    handles_.clear();
    if (currentRenderBackend() == this) setCurrentRenderBackend(nullptr);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

namespace {

// Renderer strings of Mesa's and other CPU rasterizers: OpenGL through them costs several
// times what SDL's own software renderer needs for the same 2D picture.
constexpr const char* kSoftwareRasterizers[] = {
    "llvmpipe", "softpipe", "software rasterizer", "swrast", "lavapipe", "swiftshader", "swr"};

bool namesSoftwareRasterizer(std::string renderer) {
    std::transform(renderer.begin(), renderer.end(), renderer.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* name : kSoftwareRasterizers)
        if (renderer.find(name) != std::string::npos) return true;
    return false;
}

SDL_Renderer* makeRenderer(SDL_Window* window, const char* driver, Uint32 flags) {
    const std::string previous =
        SDL_GetHint(SDL_HINT_RENDER_DRIVER) ? SDL_GetHint(SDL_HINT_RENDER_DRIVER) : "";
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (previous.empty())
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    else
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, previous.c_str());
    return r;
}

// SDL's software renderer on the window's own framebuffer. Without the hint SDL would put
// an OpenGL texture between the framebuffer and the screen, which is what is being avoided.
SDL_Renderer* makeSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return makeRenderer(window, "software", SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool SdlBackend::isOpenGlAccelerated(std::string& description) {
    SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) {
        description = std::string("no OpenGL window: ") + SDL_GetError();
        return false;
    }
    bool accelerated = false;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        description = name ? reinterpret_cast<const char*>(name) : "unnamed driver";
        accelerated = name && !namesSoftwareRasterizer(description);
        SDL_GL_DeleteContext(context);
    } else {
        description = std::string("no OpenGL context: ") + SDL_GetError();
    }
    SDL_DestroyWindow(probe);
    return accelerated;
}

bool SdlBackend::isOpenGlAcceleratedApart(std::string& description) {
    int fds[2];
    if (::pipe(fds) != 0) {
        description = std::string("no pipe for the probe: ") + std::strerror(errno);
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string d;
        bool accelerated = false;
        if (SDL_Init(SDL_INIT_VIDEO) == 0)
            accelerated = isOpenGlAccelerated(d);
        else
            d = std::string("no video: ") + SDL_GetError();
        const std::string answer = (accelerated ? "1" : "0") + d;
        [[maybe_unused]] ssize_t n = ::write(fds[1], answer.data(), answer.size());
        ::_exit(0);  // nothing of this process's exit handlers runs in the child
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        description = std::string("no probe process: ") + std::strerror(errno);
        return false;
    }
    std::string answer;
    char buf[256];
    pollfd pfd{fds[0], POLLIN, 0};
    // A driver that hangs while starting must not hang the game: give it a few seconds.
    while (::poll(&pfd, 1, 5000) > 0) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        answer.append(buf, std::size_t(n));
    }
    ::close(fds[0]);
    if (answer.empty()) ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (answer.empty()) {
        description = "the OpenGL probe gave no answer";
        return false;
    }
    description = answer.substr(1);
    return answer[0] == '1';
}

SdlBackend::WindowRenderer SdlBackend::settleChoice(WindowRenderer choice, std::string& why) {
    if (choice != WindowRenderer::Auto || SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return choice;
    std::string driver;
    return settledAuto(isOpenGlAcceleratedApart(driver), driver, why);
}

SdlBackend::WindowRenderer SdlBackend::settledAuto(bool accelerated, const std::string& driver,
                                                   std::string& why) {
    if (accelerated) {
        why = "OpenGL driver " + driver + " is hardware-accelerated";
        return WindowRenderer::OpenGl;
    }
    why = "OpenGL would draw on the CPU: " + driver;
    return WindowRenderer::Software;
}

std::unique_ptr<SdlBackend> SdlBackend::createForWindow(SDL_Window* window, WindowRenderer choice,
                                                        std::string why) {
    if (!window) {
        log("render: no window to draw into");
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* r = nullptr;
    if (choice == WindowRenderer::Auto) {
        if (const char* env = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
            // An explicit choice in the environment wins over ours.
            why = std::string("SDL_RENDER_DRIVER=") + env;
            r = SDL_CreateRenderer(window, -1, 0);
        } else {
            std::string driver;
            const bool accelerated = isOpenGlAccelerated(driver);
            choice = settledAuto(accelerated, driver, why);
        }
    }
    if (choice == WindowRenderer::OpenGl) {
        if (why.empty()) why = "asked for OpenGL";
        r = makeRenderer(window, "opengl", SDL_RENDERER_ACCELERATED);
    } else if (choice == WindowRenderer::Software) {
        if (why.empty()) why = "asked for the software renderer";
        r = makeSoftwareRenderer(window);
    }
    if (!r) {
        why += std::string(", which failed (") + SDL_GetError() + "); taking what SDL can make";
        r = SDL_CreateRenderer(window, -1, 0);
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        log("render: cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    auto backend = std::unique_ptr<SdlBackend>(new SdlBackend(r, nullptr));
    logInfo("render: %s renderer (%s)", backend->rendererName().c_str(), why.c_str());
    return backend;
}

SdlBackend::PixelRect SdlBackend::fitPicture(int outW, int outH, float aspect) {
    if (aspect <= 0 || outW <= 0 || outH <= 0) return {0, 0, std::max(outW, 0), std::max(outH, 0)};
    int w = outW, h = int(std::lround(float(outW) / aspect));
    if (h > outH) {
        h = outH;
        w = std::min(outW, int(std::lround(float(outH) * aspect)));
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    return {(outW - w) / 2, (outH - h) / 2, w, h};
}

SdlBackend::PixelRect SdlBackend::pictureRect() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return fitPicture(w, h, aspect_);
}

std::unique_ptr<SdlBackend> SdlBackend::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("render: bad offscreen size %d x %d", width, height);
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        log("render: cannot create offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        log("render: cannot create software renderer: %s", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend(r, s));
}

void SdlBackend::setSubmitStrategy(SubmitStrategy s) {
    flush();
    strategy_ = s;
}

// ---- textures ----

SdlBackend::Handle* SdlBackend::handleFor(const Texture* constTexture) {
    if (!constTexture) return nullptr;
    auto* texture = const_cast<Texture*>(constTexture);  // backendData is ours to manage
    auto* h = static_cast<Handle*>(static_cast<TextureHandle*>(texture->backendData));
    if (h && h->owner == this && h->sdl && h->version == texture->version()) return h;

    const int w = texture->pixelsWide(), ht = texture->pixelsHigh();
    if (w <= 0 || ht <= 0) return nullptr;
    if (!h) {
        h = new Handle();
        texture->backendData = static_cast<TextureHandle*>(h);
    }
    if (h->owner != this) {
        if (h->owner) h->owner->forget(h);
        h->owner = this;
        h->index = handles_.size();
        handles_.push_back(h);
    }
    if (h->failed && h->version == texture->version()) return nullptr;
    if (batchTexture_ == h) flush();  // pending quads must show the old pixels

    const auto& rgba = texture->rgba();
    if (rgba.size() < std::size_t(w) * std::size_t(ht) * 4) {
        log("render: texture %s has %zu bytes for %d x %d pixels", texture->sourcePath().c_str(), rgba.size(),
            w, ht);
        h->dropSdl();
        h->failed = true;
        h->version = texture->version();
        return nullptr;
    }
    if (h->sdl && (h->w != w || h->h != ht)) h->dropSdl();
    if (!h->sdl) {
        h->sdl = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, w, ht);
        if (!h->sdl) {
            log("render: cannot create %d x %d texture %s: %s", w, ht, texture->sourcePath().c_str(),
                SDL_GetError());
            h->failed = true;
            h->version = texture->version();
            return nullptr;
        }
        h->w = w;
        h->h = ht;
        h->r = h->g = h->b = h->a = 255;
        h->blend = -1;
        SDL_SetTextureScaleMode(h->sdl, nearest_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    const void* pixels = rgba.data();
    std::vector<uint8_t> converted;
    if (textureFormat_ != SDL_PIXELFORMAT_ABGR8888) {
        converted.resize(rgba.size());
        SDL_ConvertPixels(w, ht, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4, textureFormat_,
                          converted.data(), w * 4);
        pixels = converted.data();
    }
    SDL_UpdateTexture(h->sdl, nullptr, pixels, w * 4);
    h->opaque = true;
    for (std::size_t i = 3; i < rgba.size() && h->opaque; i += 4) h->opaque = rgba[i] == 255;
    h->version = texture->version();
    h->failed = false;
    texture->backendVersion = h->version;
    // The SDL texture is now the copy that is drawn; a picture read from a file gives its own
    // pixels back and reads them again only if it must be uploaded once more.
    texture->releasePixels();
    ++stats_.uploads;
    return h;
}

void SdlBackend::forget(Handle* h) {
    if (batchTexture_ == h) flush();
    h->dropSdl();
    std::size_t i = h->index;
    if (i < handles_.size() && handles_[i] == h) {
        handles_[i] = handles_.back();
        handles_[i]->index = i;
        handles_.pop_back();
    }
    h->owner = nullptr;
}

void SdlBackend::releaseTexture(Texture* texture) {
    releaseTextureHandle(texture);
}

void SdlBackend::invalidateAll() {
    // Whatever is pending refers to handles about to go: it cannot be drawn any more.
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
    for (Handle* h : handles_) h->dropSdl();
}

// ---- frame ----

void SdlBackend::beginFrame(const Size& visibleSize, Rgba clear) {
    // The picture is drawn in an SDL viewport: drawing, clip rectangles and read-back are all
    // relative to it, so everything below works in picture pixels.
    SDL_RenderSetViewport(renderer_, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const PixelRect picture = fitPicture(outW, outH, aspect_);
    pixelW_ = picture.w;
    pixelH_ = picture.h;
    scaleX_ = visibleSize.width > 0 ? float(pixelW_) / visibleSize.width : 1.0f;
    scaleY_ = visibleSize.height > 0 ? float(pixelH_) / visibleSize.height : 1.0f;
    clips_.clear();
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (picture == PixelRect{0, 0, outW, outH}) {
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the bars
        SDL_RenderClear(renderer_);                       // clears the whole output
        const SDL_Rect viewport{picture.x, picture.y, picture.w, picture.h};
        SDL_RenderSetViewport(renderer_, &viewport);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(renderer_, nullptr);  // the viewport
    }
    stats_ = FrameStats{};
    inFrame_ = true;
}

void SdlBackend::endFrame() {
    flush();
    if (!clips_.empty()) {
        log("render: %zu clip rectangles still pushed at the end of a frame", clips_.size());
        clips_.clear();
        clipEmpty_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (!pendingShot_.empty() || keepLastFrame_) {
        RgbaImage image;
        if (readPixels(image)) {
            if (!pendingShot_.empty() && !writePng(image, pendingShot_, true)) ++failedShots_;
            if (keepLastFrame_) {
                lastFrame_ = std::move(image);
                haveLastFrame_ = true;
            }
        }
        pendingShot_.clear();
    }
    SDL_RenderPresent(renderer_);
    lastStats_ = stats_;
    inFrame_ = false;
}

// ---- screenshots ----

bool SdlBackend::readPixels(RgbaImage& out) {
    out.resize(pixelW_, pixelH_);
    if (out.empty()) return false;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.pixels.data(), pixelW_ * 4) !=
        0) {
        log("render: cannot read pixels back: %s", SDL_GetError());
        return false;
    }
    return true;
}

void SdlBackend::requestScreenshot(const std::string& path) {
    pendingShot_ = path;
}

void SdlBackend::setKeepLastFrame(bool keep) {
    keepLastFrame_ = keep;
    if (!keep) {
        lastFrame_ = RgbaImage{};
        haveLastFrame_ = false;
    }
}

bool SdlBackend::readLastFrame(RgbaImage& out) {
    if (haveLastFrame_) {
        out = lastFrame_;
        return true;
    }
    // The offscreen surface keeps the last finished frame until the next one begins.
    if (surface_ && !inFrame_) {
        SDL_RenderFlush(renderer_);
        return readPixels(out);
    }
    return false;
}

bool SdlBackend::saveScreenshot(const std::string& path) {
    return saveLastFrame(path, false);
}

bool SdlBackend::saveShotPicture(const std::string& path) {
    const bool ok = saveLastFrame(path, true);
    if (!ok) ++failedShots_;
    return ok;
}

bool SdlBackend::saveLastFrame(const std::string& path, bool pictureRule) {
    RgbaImage image;
    if (!readLastFrame(image)) {
        log("screenshot: no finished frame kept to save as %s", path.c_str());
        return false;
    }
    return writePng(image, path, pictureRule);
}

// ---- drawing ----

void SdlBackend::drawSprite(const SpriteQuad& quad) {
    if (clipEmpty_ || quad.color.a == 0) return;
    Handle* tex = handleFor(quad.texture);
    if (!tex) return;
    const float W = quad.size.width, H = quad.size.height;
    if (W <= 0 || H <= 0 || quad.texRect.size.width <= 0 || quad.texRect.size.height <= 0) return;

    // Pixel corners of the local rectangle: top-left, top-right, bottom-right, bottom-left as
    // seen on the texture (local y grows up, pixel y down).
    const AffineTransform& m = quad.transform;
    const float ph = float(pixelH_);
    auto corner = [&](float x, float y, float out[2]) {
        out[0] = (m.a * x + m.c * y + m.tx) * scaleX_;
        out[1] = ph - (m.b * x + m.d * y + m.ty) * scaleY_;
    };
    float px[4][2];
    corner(0, H, px[0]);
    corner(W, H, px[1]);
    corner(W, 0, px[2]);
    corner(0, 0, px[3]);

    ++stats_.sprites;
    if (strategy_ == SubmitStrategy::PerSprite && drawSpriteCopy(quad, tex, px)) return;

    const float tw = float(quad.texture->pixelsWide()), th = float(quad.texture->pixelsHigh());
    float u0 = quad.texRect.getMinX() / tw, u1 = quad.texRect.getMaxX() / tw;
    float v0 = quad.texRect.getMinY() / th, v1 = quad.texRect.getMaxY() / th;
    if (quad.flipX) std::swap(u0, u1);
    if (quad.flipY) std::swap(v0, v1);
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    appendQuad(tex, blendFor(quad, tex), px, uv, quad.color);
    if (strategy_ == SubmitStrategy::PerSprite) flush();
}

// Blending an opaque picture at full opacity changes nothing: a plain copy is faster (the
// full-screen ground is most of the pixels of a frame).
int SdlBackend::blendFor(const SpriteQuad& quad, const Handle* tex) {
    const SDL_BlendMode mode = sdlBlend(quad.blend);
    return mode == SDL_BLENDMODE_BLEND && quad.color.a == 255 && tex->opaque ? SDL_BLENDMODE_NONE : mode;
}

// One SDL_RenderCopy(Ex) for a sprite whose pixel shape is a rectangle (rotation, per-axis
// scale, flips). False when the shape is skewed and needs geometry.
bool SdlBackend::drawSpriteCopy(const SpriteQuad& quad, Handle* tex, const float px[4][2]) {
    // Where the texture rectangle's top-left lands, and its u (right) and v (down) edges.
    float ox = px[0][0], oy = px[0][1];
    float ux = px[1][0] - px[0][0], uy = px[1][1] - px[0][1];
    float vx = px[3][0] - px[0][0], vy = px[3][1] - px[0][1];
    if (quad.flipX) {
        ox += ux, oy += uy;
        ux = -ux, uy = -uy;
    }
    if (quad.flipY) {
        ox += vx, oy += vy;
        vx = -vx, vy = -vy;
    }
    const float w = std::sqrt(ux * ux + uy * uy), h = std::sqrt(vx * vx + vy * vy);
    if (w < kTinyPixels || h < kTinyPixels) return true;  // covers no pixel
    if (std::fabs(ux * vx + uy * vy) > 1e-3f * w * h) return false;

    const SDL_Rect src{int(std::lround(quad.texRect.origin.x)), int(std::lround(quad.texRect.origin.y)),
                       int(std::lround(quad.texRect.size.width)), int(std::lround(quad.texRect.size.height))};
    if (src.w <= 0 || src.h <= 0) return true;

    tex->setState(quad.color.r, quad.color.g, quad.color.b, quad.color.a, blendFor(quad, tex));
    ++stats_.copies;

    const float eps = 1e-3f * std::max(w, h);
    if (std::fabs(uy) <= eps && std::fabs(vx) <= eps) {
        // Axis-aligned: mirrored edges become flips.
        int flip = (ux < 0 ? SDL_FLIP_HORIZONTAL : 0) | (vy < 0 ? SDL_FLIP_VERTICAL : 0);
        const SDL_FRect dst =
            snapped(SDL_FRect{std::min(ox, ox + ux), std::min(oy, oy + vy), std::fabs(ux), std::fabs(vy)});
        if (flip == 0) {
            SDL_RenderCopyF(renderer_, tex->sdl, &src, &dst);
        } else {
            SDL_RenderCopyExF(renderer_, tex->sdl, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
        }
        return true;
    }
    // Rotated about the destination's top-left corner. A mirrored shape (negative cross
    // product) is a vertical flip before the rotation, which moves the corner by h.
    const float cs = ux / w, sn = uy / w;
    const bool mirrored = ux * vy - uy * vx < 0;
    SDL_FRect dst{ox, oy, w, h};
    if (mirrored) {
        dst.x += sn * h;
        dst.y -= cs * h;
    }
    dst = snapped(dst);
    const SDL_FPoint center{0, 0};
    const double degrees = std::atan2(double(uy), double(ux)) * (180.0 / M_PI);
    SDL_RenderCopyExF(renderer_, tex->sdl, &src, &dst, degrees, &center,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return true;
}

void SdlBackend::appendQuad(Handle* tex, int blendMode, const float px[4][2], const float uv[4][2],
                            Rgba color) {
    if (!batchVertices_.empty() && (tex != batchTexture_ || blendMode != batchBlend_)) flush();
    batchTexture_ = tex;
    batchBlend_ = blendMode;
    const int base = int(batchVertices_.size());
    const SDL_Color c{color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i) {
        batchVertices_.push_back(SDL_Vertex{{snapped(px[i][0]), snapped(px[i][1])}, c, {uv[i][0], uv[i][1]}});
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i : idx) batchIndices_.push_back(base + i);
}

void SdlBackend::flush() {
    if (batchVertices_.empty()) return;
    if (batchTexture_) {
        // Vertex colours carry tint and opacity: the texture's own modulation stays neutral.
        batchTexture_->setState(255, 255, 255, 255, batchBlend_);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BlendMode(batchBlend_));
    }
    SDL_RenderGeometry(renderer_, batchTexture_ ? batchTexture_->sdl : nullptr, batchVertices_.data(),
                       int(batchVertices_.size()), batchIndices_.empty() ? nullptr : batchIndices_.data(),
                       int(batchIndices_.size()));
    ++stats_.geometry;
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

void SdlBackend::drawColorRect(const AffineTransform& m, const Size& size, Rgba color, Blend blend) {
    if (clipEmpty_ || color.a == 0 || size.width <= 0 || size.height <= 0) return;
    const float ph = float(pixelH_);
    auto corner = [&](float x, float y, float out[2]) {
        out[0] = (m.a * x + m.c * y + m.tx) * scaleX_;
        out[1] = ph - (m.b * x + m.d * y + m.ty) * scaleY_;
    };
    float px[4][2];
    corner(0, size.height, px[0]);
    corner(size.width, size.height, px[1]);
    corner(size.width, 0, px[2]);
    corner(0, 0, px[3]);
    if (m.b == 0 && m.c == 0) {
        flush();
        SDL_FRect r{std::min(px[0][0], px[1][0]), std::min(px[0][1], px[3][1]),
                    std::fabs(px[1][0] - px[0][0]), std::fabs(px[3][1] - px[0][1])};
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    const float uv[4][2] = {};
    appendQuad(nullptr, sdlBlend(blend), px, uv, color);
    if (strategy_ == SubmitStrategy::PerSprite) flush();
}

void SdlBackend::drawTriangles(const Texture* texture, const Vertex* vertices, int count, Blend blend) {
    count -= count % 3;
    if (clipEmpty_ || !vertices || count <= 0) return;
    Handle* tex = nullptr;
    if (texture) {
        tex = handleFor(texture);
        if (!tex) return;
    }
    const int mode = sdlBlend(blend);
    for (int i = 0; i < count; ++i) {
        // Per sprite, a textured quad of one colour (a particle) is one copy: the software
        // renderer's geometry fills a screen-sized particle about ten times slower.
        if (strategy_ == SubmitStrategy::PerSprite && tex && i % 6 == 0 && i + 6 <= count &&
            drawQuadCopy(texture, tex, vertices + i, blend)) {
            i += 5;
            continue;
        }
        if (!batchVertices_.empty() && (tex != batchTexture_ || mode != batchBlend_)) flush();
        batchTexture_ = tex;
        batchBlend_ = mode;
        const Vertex& v = vertices[i];
        Vec2 p = toPixels(v.pos);
        batchIndices_.push_back(int(batchVertices_.size()));
        batchVertices_.push_back(
            SDL_Vertex{{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
    }
    if (strategy_ == SubmitStrategy::PerSprite) flush();
}

// Two triangles (a, b, c), (a, c, d) of one colour showing the whole texture on a rectangle,
// drawn as one copy after what is pending; false (nothing drawn) when they are anything else.
bool SdlBackend::drawQuadCopy(const Texture* texture, Handle* tex, const Vertex* v, Blend blend) {
    auto same = [](const Vertex& x, const Vertex& y) {
        return x.pos.x == y.pos.x && x.pos.y == y.pos.y && x.uv.x == y.uv.x && x.uv.y == y.uv.y;
    };
    if (!same(v[3], v[0]) || !same(v[4], v[2])) return false;
    const Rgba c = v[0].color;
    for (int i = 1; i < 6; ++i)
        if (v[i].color.r != c.r || v[i].color.g != c.g || v[i].color.b != c.b || v[i].color.a != c.a)
            return false;
    if (c.a == 0) return true;  // blending or adding nothing leaves the pixels as they are
    // Corners by texture coordinate: top-left (0, 0), top-right, bottom-right, bottom-left.
    float px[4][2];
    int seen = 0;
    for (const Vertex* corner : {&v[0], &v[1], &v[2], &v[5]}) {
        const float u = corner->uv.x, w = corner->uv.y;
        if ((u != 0 && u != 1) || (w != 0 && w != 1)) return false;
        const int k = w == 0 ? (u == 0 ? 0 : 1) : (u == 0 ? 3 : 2);
        if (seen & (1 << k)) return false;
        seen |= 1 << k;
        const Vec2 p = toPixels(corner->pos);
        px[k][0] = p.x;
        px[k][1] = p.y;
    }
    // A parallelogram: the copy is placed from three corners.
    const float tol = 1e-3f * (std::fabs(px[1][0] - px[0][0]) + std::fabs(px[3][1] - px[0][1]) + 1);
    if (std::fabs(px[0][0] + px[2][0] - px[1][0] - px[3][0]) > tol ||
        std::fabs(px[0][1] + px[2][1] - px[1][1] - px[3][1]) > tol)
        return false;
    SpriteQuad quad;
    quad.texture = texture;
    quad.texRect = Rect(0, 0, float(texture->pixelsWide()), float(texture->pixelsHigh()));
    quad.color = c;
    quad.blend = blend;
    flush();
    return drawSpriteCopy(quad, tex, px);  // false when skewed: geometry draws it
}

// ---- clipping ----

void SdlBackend::pushClip(const Rect& r) {
    flush();
    ClipRect c{
        int(std::lround(r.getMinX() * scaleX_)), int(std::lround(float(pixelH_) - r.getMaxY() * scaleY_)),
        int(std::lround(r.getMaxX() * scaleX_)), int(std::lround(float(pixelH_) - r.getMinY() * scaleY_))};
    const ClipRect outer = clips_.empty() ? ClipRect{0, 0, pixelW_, pixelH_} : clips_.back();
    c.x0 = std::max(c.x0, outer.x0);
    c.y0 = std::max(c.y0, outer.y0);
    c.x1 = std::min(c.x1, outer.x1);
    c.y1 = std::min(c.y1, outer.y1);
    clips_.push_back(c);
    applyClip();
}

void SdlBackend::popClip() {
    if (clips_.empty()) {
        log("render: popClip without pushClip");
        return;
    }
    flush();
    clips_.pop_back();
    applyClip();
}

void SdlBackend::applyClip() {
    if (clips_.empty()) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ClipRect& c = clips_.back();
    clipEmpty_ = c.x1 <= c.x0 || c.y1 <= c.y0;
    if (clipEmpty_) return;  // nothing draws until the clip is popped
    const SDL_Rect r{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace engine
