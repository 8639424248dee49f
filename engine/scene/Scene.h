#pragma once
// The root of a running tree: full screen, positioned by its lower-left corner.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();
    Scene();
    bool init() override;
};

}  // namespace engine
