#pragma once
// Fresh content tables for every test: a private data folder (an empty profile), an asset root
// chosen by the test, and no ContentTables or Session left from an earlier test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/content/ContentTables.h"
#include "game/session/Session.h"
#include "tests/support/TempDir.h"

// Folder of the fixtures that sit beside these tests.
inline std::string contentFixtures(const std::string& sub) {
    const char* src = std::getenv("SKYRAID_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/game/content/fixtures/" + sub;
}

class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(data_.path().empty());
        savedAssets_ = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setDataDir(data_.path());
        engine::FileUtils::shared().setAssetRoot(contentFixtures("parse"));
        engine::KeyValueStore::resetShared();
        ContentTables::resetForTests();
        Session::resetForTests();
        engine::Log::setEcho(false);
        engine::Log::clear();
    }
    void TearDown() override {
        ContentTables::resetForTests();
        Session::resetForTests();
        engine::KeyValueStore::resetShared();
        engine::FileUtils::shared().setAssetRoot(savedAssets_);
        engine::Log::setEcho(true);
        engine::AutoreleasePool::shared().drain();  // nothing a test made outlives it
    }
    void stored(const std::string& key, int value) {
        engine::KeyValueStore::shared().setIntegerForKey(key, value);
    }
    ContentTables& data() { return *ContentTables::shared(); }

    TempDir data_;
    std::string savedAssets_;
};
