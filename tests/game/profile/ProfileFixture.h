#pragma once
// A fresh profile for every test: a private data folder (so the store file starts absent), a
// private asset folder, and no Session or ContentTables left from an earlier test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/PlistReader.h"
#include "game/content/ContentTables.h"
#include "game/session/Session.h"
#include "tests/support/TempDir.h"

class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(data_.path().empty());
        savedAssets_ = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setDataDir(data_.path());
        engine::FileUtils::shared().setAssetRoot(assets_.path());
        engine::KeyValueStore::resetShared();
        Session::resetForTests();
        ContentTables::resetForTests();
        engine::Log::setEcho(false);
        engine::Log::clear();
    }
    void TearDown() override {
        Session::resetForTests();
        ContentTables::resetForTests();
        engine::KeyValueStore::resetShared();
        engine::FileUtils::shared().setAssetRoot(savedAssets_);
        engine::Log::setEcho(true);
        engine::AutoreleasePool::shared().drain();  // nothing a test made outlives it
    }

    // Writes values into the store as an earlier run would have left them.
    void stored(const std::string& key, int value) {
        engine::KeyValueStore::shared().setIntegerForKey(key, value);
    }
    void storedBool(const std::string& key, bool value) {
        engine::KeyValueStore::shared().setBoolForKey(key, value);
    }
    std::string storeFile() const { return data_.path() + "/" + engine::KeyValueStore::kFileName; }
    // The store file as it is on disk now (null when there is no file).
    engine::Value onDisk() const {
        const auto text = engine::FileUtils::readFile(storeFile());
        return text ? engine::parsePlist(*text).value : engine::Value();
    }
    // An asset file under the private asset folder.
    void asset(const std::string& relPath, const std::string& contents = "x") const {
        const std::filesystem::path p = std::filesystem::path(assets_.path()) / relPath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << contents;
    }

    TempDir data_;
    TempDir assets_;
    std::string savedAssets_;
};
