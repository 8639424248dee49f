/*
 * Builds pickup descriptions, looking up the picture by kind.
 */
#include "game/units/PickupType.h"

namespace {

// Kind 1..10, in order.
constexpr const char* kKindPictures[] = {
    "plane/star/01.png",    "plane/item/item2.png",  "plane/item/item3.png", "plane/item/item4.png",
    "plane/item/item5.png", "plane/item/item6.png",  "plane/item/item7.png", "plane/item/item8.png",
    "plane/item/item9.png", "plane/item/item10.png",
};

}  // namespace

std::string PickupType::kindPicture(int kind) {
    constexpr int count = int(sizeof kKindPictures / sizeof kKindPictures[0]);
    // Kinds count from 1: kind 2 reads index 1, item2.png. Kinds 0 and 11 give an empty string,
    // which Pickup accepts as a pickup without a picture.
    return kind >= 1 && kind <= count ? kKindPictures[kind - 1] : "";
}

PickupType PickupType::ofKind(int kind, int value, float x, float y) {
    return PickupType{kind, kind, value, x, y, kindPicture(kind)};
}
