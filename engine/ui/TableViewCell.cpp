/*
 * Puts a cell's anchor at (0, 0) once Node has initialised.
 */
#include "engine/ui/TableViewCell.h"

namespace engine {

bool TableViewCell::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

}  // namespace engine
