#pragma once
// What a producer (an enemy plane, a boss, the interlude spawner) hands to Pickup::create: the
// pickup's kind, the score it carries and its picture.
#include <string>

struct PickupType {
    int kind = 0;      // pickup kind 1..10 (see kindPicture)
    int sameKind = 0;  // set equal to kind by the producers; not read
    int value = 0;     // score of the producer; added to the running score for kinds 2 and 3
    float x = 0;       // producer's position; not read by Pickup (the producer places it)
    float y = 0;
    std::string picture;  // picture file of the pickup

    // The picture the droppers use for a kind: "plane/star/01.png" for 1, "plane/item/itemN.png"
    // for 2..10, empty for any other kind.
    static std::string kindPicture(int kind);
    // A pickup of kind with its picture, carrying value, produced at (x, y).
    static PickupType ofKind(int kind, int value, float x, float y);
};
