/*
 * Turns frame sheets into sprite frames that callers look up by name in one shared map. A sheet is
 * parsed, its cells are checked, its picture is fetched through the texture cache and the cells
 * are measured against it; frames are stored after all of that has passed, so a rejected sheet
 * leaves the map as it was. Loaded and failed sheets are remembered by path, so a repeated request
 * returns early without reading the file.
 */
#include "engine/io/SpriteFrameCache.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/PlistReader.h"
#include "engine/io/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {

struct FrameCell {
    std::string name;
    Rect rect;
};

// The frames of a sheet's "frames" dictionary; false with a reason when one is malformed.
bool readCells(const Value& frames, std::vector<FrameCell>& cells, std::string& error) {
    for (const auto& [name, f] : frames.dictItems()) {
        const char* keys[] = {"x", "y", "w", "h"};
        float v[4];
        for (int i = 0; i < 4; ++i) {
            const Value& n = f[keys[i]];
            // A frame that is not a dictionary yields null for each key and ends up here too.
            // Reals pass as well and are cut toward zero by asInt, so 12.7 becomes 12.
            if (!n.isNumber()) {
                error = "frame " + name + " lacks integer \"" + keys[i] + "\"";
                return false;
            }
            v[i] = static_cast<float>(n.asInt());
        }
        if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0) {
            error = "frame " + name + " has a negative or empty rectangle";
            return false;
        }
        cells.push_back({name, Rect(v[0], v[1], v[2], v[3])});
    }
    return true;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addFramesFromFile(const std::string& plistPath) {
    if (sheets_.count(plistPath)) return true;
    if (failed_.count(plistPath)) return false;
    // Marked before any work so that every early return below leaves the sheet recorded as failed;
    // the erase at the end lifts the mark.
    failed_.insert(plistPath);  // until it has loaded whole

    Value root = readPlistFile(plistPath);  // logs a missing or damaged file
    if (root.isNull()) return false;
    auto broken = [&](const std::string& why) {
        log("broken frame sheet: %s (%s)", plistPath.c_str(), why.c_str());
        return false;
    };
    const Value& frames = root["frames"];
    if (!frames.isDict()) return broken("no \"frames\" dictionary");
    const std::string picture = root["metadata"]["textureFileName"].asString();
    if (picture.empty()) return broken("no metadata textureFileName");
    std::vector<FrameCell> cells;
    std::string error;
    if (!readCells(frames, cells, error)) return broken(error);

    const std::string folder = std::filesystem::path(plistPath).parent_path().string();
    // A plist at ui/main.plist naming a.png asks for ui/a.png; without a folder the name is used
    // alone, so no leading slash appears.
    Texture* texture = TextureCache::shared().addImage(folder.empty() ? picture : folder + "/" + picture);
    if (!texture) return false;  // the texture cache has said which picture is missing
    for (const FrameCell& c : cells) {
        // Strictly greater, so a cell may touch the edge: in a picture 128 wide, x 100 with w 28
        // fits and w 29 does not.
        if (c.rect.getMaxX() > texture->pixelsWide() || c.rect.getMaxY() > texture->pixelsHigh())
            return broken("frame " + c.name + " lies outside the " + std::to_string(texture->pixelsWide()) +
                          "x" + std::to_string(texture->pixelsHigh()) + " picture");
    }

    std::vector<std::string>& names = sheets_[plistPath];
    for (const FrameCell& c : cells) {
        SpriteFrame* frame = SpriteFrame::create(texture, c.rect);
        frame->setName(c.name);
        frames_[c.name] = frame;
        names.push_back(c.name);
    }
    failed_.erase(plistPath);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The map stores plain Ref pointers; the cast holds because both places that insert take a
    // SpriteFrame.
    return it == frames_.end() ? nullptr : static_cast<SpriteFrame*>(it->second.get());
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    auto it = sheets_.find(plistPath);
    if (it == sheets_.end()) return;
    for (const std::string& name : it->second) frames_.erase(name);
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
    failed_.clear();
}

}  // namespace engine
