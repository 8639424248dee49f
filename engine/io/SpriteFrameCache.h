#pragma once
// Sprite frames by name, filled from frame sheets: an XML property list whose "frames"
// dictionary maps frame names to integer "x", "y", "w", "h" (pixels, origin top-left) and
// whose "metadata" names the sheet picture ("textureFileName", relative to the plist's folder).
// A missing or broken sheet (frame without x/y/w/h, frame outside the picture, missing
// picture) logs one line the first time it is asked for and adds nothing.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

class SpriteFrameCache {
  public:
    static SpriteFrameCache& shared();

    // Loads every frame of a sheet; false (one log line) when the sheet is missing or broken.
    // Loading a sheet a second time does nothing.
    bool addFramesFromFile(const std::string& plistPath);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);  // retains
    // Reads a sheet as addFramesFromFile does, caching nothing: false with the reason when it
    // is missing or broken (a frame outside its picture included); frameNames gets its frames.
    static bool checkSheet(const std::string& plistPath, std::vector<std::string>& frameNames,
                           std::string& why);
    // Null when unknown (no log: callers decide).
    SpriteFrame* spriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames a sheet added.
    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeSpriteFrames();  // everything, and forgets broken sheets
    std::size_t frameCount() const { return frames_.size(); }

  private:
    std::unordered_map<std::string, RefPtr<Ref>> frames_;               // SpriteFrame objects
    std::unordered_map<std::string, std::vector<std::string>> sheets_;  // plist -> frame names
    std::unordered_set<std::string> failed_;                            // broken sheets, logged once
};

}  // namespace engine
