/*
 * Loads frame sheets into a table of sprite frames by name, and can check a sheet without caching
 * anything. Both routes share the same parsing and bounds tests: the property list gives cells and
 * a picture path, the picture gives a size, and the cells are held against that size. Loading
 * takes the picture from the texture cache and touches the frame table after the last test has
 * passed, while checking decodes the picture directly and hands back a reason instead of logging.
 * A sheet's path is remembered as loaded or failed, which decides what a repeated request does.
 */
#include "engine/io/SpriteFrameCache.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ImageDecoder.h"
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
    // Real numbers pass the test too and are cut by asInt, so 12.7 becomes 12; a number stored as
    // a string is refused. Cells read before a bad one stay in the output, so callers drop the
    // list on false.
    for (const auto& [name, f] : frames.dictItems()) {
        const char* keys[] = {"x", "y", "w", "h"};
        float v[4];
        for (int i = 0; i < 4; ++i) {
            const Value& n = f[keys[i]];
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

// The frames and the picture path of a parsed sheet; false with the reason when broken.
bool readSheet(const Value& root, const std::string& plistPath, std::vector<FrameCell>& cells,
               std::string& picture, std::string& error) {
    // The root's kind needs no test of its own: indexing anything but a dictionary gives the null
    // value, which then fails isDict.
    const Value& frames = root["frames"];
    if (!frames.isDict()) {
        error = "no \"frames\" dictionary";
        return false;
    }
    picture = root["metadata"]["textureFileName"].asString();
    if (picture.empty()) {
        error = "no metadata textureFileName";
        return false;
    }
    // The picture is named relative to the sheet, so "ui/menu.plist" with "menu.png" gives
    // "ui/menu.png"; a sheet without a folder keeps the bare name.
    const std::string folder = std::filesystem::path(plistPath).parent_path().string();
    if (!folder.empty()) picture = folder + "/" + picture;
    return readCells(frames, cells, error);
}

// The first frame that does not fit a picture of w x h pixels, as a reason; empty when all fit.
std::string frameOutside(const std::vector<FrameCell>& cells, int w, int h) {
    for (const FrameCell& c : cells)
        if (c.rect.getMaxX() > w || c.rect.getMaxY() > h)
            return "frame " + c.name + " lies outside the " + std::to_string(w) + "x" + std::to_string(h) +
                   " picture";
    return {};
}

}  // namespace

bool SpriteFrameCache::checkSheet(const std::string& plistPath, std::vector<std::string>& frameNames,
                                  std::string& why) {
    const std::optional<std::string> text = FileUtils::shared().readText(plistPath);
    if (!text) {
        why = "missing";
        return false;
    }
    PlistParseResult parsed = parsePlist(*text);
    if (!parsed.ok()) {
        why = "not a property list (" + parsed.error + ")";
        return false;
    }
    std::vector<FrameCell> cells;
    std::string picture;
    if (!readSheet(parsed.value, plistPath, cells, picture, why)) return false;
    const std::string full = FileUtils::shared().fullPathFor(picture);
    std::optional<DecodedImage> image = full.empty() ? std::nullopt : decodeImageFile(full, &why);
    if (!image) {
        why = "its picture " + picture + " cannot be read (" + why + ")";
        return false;
    }
    // An empty reason means success, so this assignment also clears whatever the caller had in
    // why. The names are appended even when a frame lies outside, and frameNames is not emptied
    // first.
    why = frameOutside(cells, image->width, image->height);
    for (const FrameCell& c : cells) frameNames.push_back(c.name);
    return why.empty();
}

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addFramesFromFile(const std::string& plistPath) {
    if (sheets_.count(plistPath)) return true;
    if (failed_.count(plistPath)) return false;
    // Marking the sheet as failed up front lets every early return below leave the mark behind, so
    // later requests return false without reading or logging again.
    failed_.insert(plistPath);  // until it has loaded whole

    Value root = readPlistFile(plistPath);  // logs a missing or damaged file
    if (root.isNull()) return false;
    auto broken = [&](const std::string& why) {
        log("broken frame sheet: %s (%s)", plistPath.c_str(), why.c_str());
        return false;
    };
    std::vector<FrameCell> cells;
    std::string picture, error;
    if (!readSheet(root, plistPath, cells, picture, error)) return broken(error);

    Texture* texture = TextureCache::shared().addImage(picture);
    if (!texture) return false;  // the texture cache has said which picture is missing
    // Last test before anything is stored; up to here a broken sheet has changed nothing but
    // failed_.
    const std::string outside = frameOutside(cells, texture->pixelsWide(), texture->pixelsHigh());
    if (!outside.empty()) return broken(outside);

    std::vector<std::string>& names = sheets_[plistPath];
    for (const FrameCell& c : cells) {
        SpriteFrame* frame = SpriteFrame::create(texture, c.rect);
        frame->setName(c.name);
        // A frame already held under this name is replaced, whichever sheet or caller added it.
        frames_[c.name] = frame;
        names.push_back(c.name);
    }
    failed_.erase(plistPath);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame is ignored and leaves an existing entry of that name in place.
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The cast holds because both places that fill frames_ store SpriteFrame objects.
    return it == frames_.end() ? nullptr : static_cast<SpriteFrame*>(it->second.get());
}

// The sheet itself stays listed as loaded, so asking for it again does not bring this frame back;
// removeSpriteFramesFromFile has to come first.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    auto it = sheets_.find(plistPath);
    if (it == sheets_.end()) return;
    for (const std::string& name : it->second) frames_.erase(name);
    // Forgetting the sheet lets the next addFramesFromFile read it afresh.
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
    failed_.clear();
}

}  // namespace engine
