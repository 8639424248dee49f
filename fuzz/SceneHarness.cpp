/*
 * Steps shared by the fuzz targets that need a running scene or a content check. startScene must
 * come before showFor, which adds to the director's running scene. Both showFor and
 * checkContentWith end in finishInput, so a logged assertion stops the run at the input that
 * caused it.
 */
#include "fuzz/SceneHarness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TextureCache.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "game/content/ContentChecker.h"

namespace fuzz {

void startScene() {
    quietLog();
    // Static because the director keeps using this pointer after the function returns.
    static engine::NullBackend backend;
    engine::Director* director = engine::Director::shared();
    director->setRenderBackend(&backend);
    director->setFrameSize(640, 960);
    director->runWithScene(engine::Scene::create());
    director->stepFrame();
}

void showFor(engine::Node* node, int frames) {
    engine::Director* director = engine::Director::shared();
    if (node != nullptr) director->getRunningScene()->addChild(node);
    for (int i = 0; i < frames; ++i) director->stepFrame();
    // Leaves the scene before finishInput, so the pool drain also covers what the removal
    // releases. A null node with 0 frames does the cleanup alone.
    if (node != nullptr) node->removeFromParent();
    finishInput();
    engine::TextureCache::shared().removeAllTextures();
}

void keepEveryPicture() {
    // These references outlive the cache purge in showFor.
    static std::vector<engine::RefPtr<engine::Texture>> kept;
    std::ifstream manifest(engine::FileUtils::shared().assetRoot() + "/assetgen-manifest.txt");
    for (std::string line; std::getline(manifest, line);) {
        // Keeps the text before the first tab; with no tab, find gives npos and the whole line is
        // the path.
        const std::string path = line.substr(0, line.find('\t'));
        const bool picture = path.ends_with(".png") || path.ends_with(".jpg");
        if (!picture) continue;
        if (engine::Texture* texture = engine::TextureCache::shared().addImage(path))
            kept.emplace_back(texture);
    }
    finishInput();
}

std::string pictureFolder(const std::string& name) {
    const std::string root = freshFolder(name);
    if (const char* assets = std::getenv("SKYRAID_ASSETS")) {
        std::error_code ec;
        // A failed copy only sets ec, so the target runs on without the picture.
        std::filesystem::copy_file(std::string(assets) + "/arial-14.png", root + "/page.png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    engine::FileUtils::shared().setAssetRoot(root);
    return root;
}

void checkContentWith(const std::string& assetPath, const std::string& text) {
    const std::string root = freshFolder("content");
    writeFile(root + "/" + assetPath, text);
    // Findings are dropped: broken content is expected here, and only a crash, hang or logged
    // assertion counts.
    std::vector<std::string> problems;
    ContentChecker::run(root, problems);
    finishInput();
}

}  // namespace fuzz
