#pragma once
// The drawing backend over SDL2's renderer. The same code draws into a window (a hardware
// OpenGL renderer where the driver is one, otherwise the software renderer on the window's
// framebuffer) or into an offscreen surface with the software renderer, which can be read back
// and saved as PNG. In a window the picture may keep a fixed shape, centred with black bars.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RgbaImage.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlBackend : public RenderBackend {
  public:
    // How sprites reach SDL. Chosen per renderer by strategyForRenderer().
    enum class SubmitStrategy {
        PerSprite,  // one SDL_RenderCopy(Ex) per sprite; geometry only for skewed sprites
        Batched,    // consecutive quads of one texture and blend in one SDL_RenderGeometry call
    };

    // Work done in the last finished frame.
    struct FrameStats {
        int sprites = 0;   // drawSprite calls that drew something
        int copies = 0;    // SDL_RenderCopy(Ex) calls
        int geometry = 0;  // SDL_RenderGeometry calls
        int uploads = 0;   // textures created or refreshed from their pixels
    };

    // Which SDL renderer draws into a window.
    enum class WindowRenderer {
        Auto,      // OpenGL when its driver is hardware-accelerated, otherwise Software
        OpenGl,    // SDL's OpenGL renderer, even on a software rasterizer
        Software,  // SDL's software renderer presenting straight to the window framebuffer
    };

    // Part of the output the picture covers, in output pixels from the top-left corner.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const PixelRect&) const = default;
    };

    // A renderer for the window as chosen (see WindowRenderer); when the choice cannot be made,
    // whatever SDL can make. Logs once which renderer was taken and why (why: the reason a
    // settled choice was made, see settleChoice). Null when none works.
    static std::unique_ptr<SdlBackend> createForWindow(SDL_Window* window,
                                                       WindowRenderer choice = WindowRenderer::Auto,
                                                       std::string why = {});
    // Settles Auto into OpenGl or Software, with the reason in why, by probing OpenGL in a
    // short-lived child process (isOpenGlAcceleratedApart); other choices come back as they
    // are, and so does Auto when SDL_RENDER_DRIVER chooses. Call before SDL's video starts.
    static WindowRenderer settleChoice(WindowRenderer choice, std::string& why);
    // Whether the OpenGL driver SDL would use draws on the GPU; description names the driver
    // (or why there is none). Opens and closes a hidden window of its own; a software
    // rasterizer's threads and memory stay in this process afterwards.
    static bool isOpenGlAccelerated(std::string& description);
    // The same asked in a child process, so that nothing of the driver enters this one. Must be
    // called before SDL's video starts here (the child must not share its display connection).
    static bool isOpenGlAcceleratedApart(std::string& description);
    // The largest rectangle of shape aspect (width / height) that fits outW x outH, centred;
    // aspect <= 0: the whole output.
    static PixelRect fitPicture(int outW, int outH, float aspect);
    // Software renderer drawing into a width x height surface; works without a video driver.
    static std::unique_ptr<SdlBackend> createOffscreen(int width, int height);
    // The one place that decides how sprites are submitted on a renderer (see the .cpp).
    static SubmitStrategy strategyForRenderer(const std::string& rendererName);

    ~SdlBackend() override;

    const char* name() const override { return name_.c_str(); }
    void beginFrame(const Size& visibleSize, Rgba clear) override;
    void drawSprite(const SpriteQuad& quad) override;
    void drawColorRect(const AffineTransform& transform, const Size& size, Rgba color, Blend blend) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int count, Blend blend) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;
    // Offscreen: the surface holds the last finished frame. Window: only when the last frame
    // was kept (setKeepLastFrame); otherwise false with a log line (use requestScreenshot).
    bool saveScreenshot(const std::string& path) override;
    void releaseTexture(Texture* texture) override;
    void invalidateAll() override;

    // Saves the last finished frame as a shot of an input file: only as a new file or over a
    // PNG picture, never through a symbolic link (writePictureFile); a refusal is logged.
    bool saveShotPicture(const std::string& path);
    // Saves the frame finished by the next endFrame (read back before it is presented), by
    // the rule of saveShotPicture.
    void requestScreenshot(const std::string& path);
    // Shots of saveShotPicture and requestScreenshot that could not be written.
    int failedShots() const { return failedShots_; }
    // Keeps a copy of every finished frame so saveScreenshot works in a window. Off by default.
    void setKeepLastFrame(bool keep);
    // Pixels of the last finished frame; false when there is none to read.
    bool readLastFrame(RgbaImage& out);

    // Keeps the picture at this shape (width / height) inside a window of any shape, centred
    // with black bars; 0 (the default) stretches it over the whole output.
    void setPictureAspect(float widthOverHeight) { aspect_ = widthOverHeight; }
    // Where the picture lies on the output now (output pixels; screenshots hold this part).
    PixelRect pictureRect() const;

    SubmitStrategy submitStrategy() const { return strategy_; }
    void setSubmitStrategy(SubmitStrategy s);  // override for benchmarks and tests
    const FrameStats& frameStats() const { return lastStats_; }
    const std::string& rendererName() const { return rendererName_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    bool isOffscreen() const { return surface_ != nullptr; }
    int pixelWidth() const { return pixelW_; }
    int pixelHeight() const { return pixelH_; }

  private:
    struct Handle;
    struct ClipRect {
        int x0, y0, x1, y1;  // pixels, half-open
    };
    friend struct Handle;

    SdlBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    static WindowRenderer settledAuto(bool accelerated, const std::string& driver, std::string& why);
    Handle* handleFor(const Texture* texture);  // uploaded handle, null when not drawable
    void forget(Handle* handle);
    static int blendFor(const SpriteQuad& quad, const Handle* tex);
    bool drawSpriteCopy(const SpriteQuad& quad, Handle* tex, const float px[4][2]);
    bool drawQuadCopy(const Texture* texture, Handle* tex, const Vertex* v, Blend blend);
    void appendQuad(Handle* tex, int blendMode, const float px[4][2], const float uv[4][2], Rgba color);
    void flush();
    void applyClip();
    bool readPixels(RgbaImage& out);
    Vec2 toPixels(Vec2 p) const { return {p.x * scaleX_, float(pixelH_) - p.y * scaleY_}; }

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target, owned
    std::string rendererName_, name_;
    SubmitStrategy strategy_ = SubmitStrategy::PerSprite;
    bool nearest_ = true;
    uint32_t textureFormat_ = 0;

    int pixelW_ = 0, pixelH_ = 0;  // picture size in pixels
    float scaleX_ = 1, scaleY_ = 1;
    float aspect_ = 0;
    bool inFrame_ = false;

    std::vector<Handle*> handles_;

    // Pending quads of the batched strategy.
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    Handle* batchTexture_ = nullptr;  // null: solid colour
    int batchBlend_ = 0;

    std::vector<SDL_Vertex> scratch_;
    std::vector<ClipRect> clips_;
    bool clipEmpty_ = false;

    std::string pendingShot_;
    int failedShots_ = 0;
    bool saveLastFrame(const std::string& path, bool pictureRule);
    bool keepLastFrame_ = false;
    RgbaImage lastFrame_;
    bool haveLastFrame_ = false;

    FrameStats stats_, lastStats_;
};

}  // namespace engine
