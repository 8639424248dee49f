#pragma once
// Shared pieces of the io tests: a temporary folder that removes itself and a fixture that
// points the asset root at one and restores the previous root afterwards.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"

namespace iotest {

class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "skyraid-io-XXXXXX").string();
        if (char* made = mkdtemp(tmpl.data())) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

  private:
    std::string path_;
};

inline void writeFile(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Number of buffered log lines containing text.
inline int logCount(const std::string& text) {
    int n = 0;
    for (const auto& l : engine::Log::lines())
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

// Writes a w x h picture: left half colour a, right half colour b (r, g, b, alpha).
inline void savePicture(const std::string& path, int w, int h, SDL_Color a, SDL_Color b, bool jpeg) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = x < w / 2 ? a : b;
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    ASSERT_EQ(jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class AssetRootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousRoot_ = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setAssetRoot(root_.path());
        engine::Log::clear();
    }
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
        engine::FileUtils::shared().setAssetRoot(previousRoot_);
    }
    std::string asset(const std::string& rel) const { return root_ / rel; }
    void writeAsset(const std::string& rel, const std::string& contents) const {
        writeFile(asset(rel), contents);
    }

    TempDir root_;
    std::string previousRoot_;
};

}  // namespace iotest
