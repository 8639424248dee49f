#pragma once
// A rectangle of a texture (pixels, origin top-left), usually one cell of a frame sheet.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    // Autoreleased; the frame retains the texture. Null texture gives null.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect) {
        return create(texture, rect);
    }
    // The picture at path through the texture cache; null when it is missing.
    static SpriteFrame* create(const std::string& path, const Rect& rect);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    SpriteFrame* clone() const;

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
    std::string name_;
};

}  // namespace engine
