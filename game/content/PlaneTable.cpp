/*
 * Holds the constant rows for planes and support units and hands them out by 1-based number.
 * ContentTables looks a row up on each build and adds the stored levels to it. The rows are
 * static, so returned pointers stay valid for the whole run.
 */
#include "game/content/PlaneTable.h"

namespace {

// Each table needs one value per upgrade level of its plane (10, 15, 15 and 20), and its last
// value equals that row's attackShownMax. Raising a maxLevel without extending the table makes the
// new levels show 0.
constexpr int kShown1[] = {100, 120, 140, 160, 180, 200, 220, 250, 280, 300};
constexpr int kShown2[] = {120, 130, 150, 170, 190, 210, 220, 230, 240, 260, 270, 290, 300, 320, 350};
constexpr int kShown3[] = {160, 180, 200, 220, 240, 260, 280, 320, 350, 370, 410, 450, 470, 500, 530};
constexpr int kShown4[] = {180, 200, 220, 240, 260, 280, 310, 330, 360, 390,
                           420, 450, 480, 510, 530, 550, 580, 610, 630, 670};

// Values are matched to PlaneRow by position alone, so a field added or moved there must be
// changed in all rows. Row order is plane number minus 1.
const PlaneRow kPlanes[kPlaneCount] = {
    {"plane/fighter/p1.png",
     "plane/fighter/p11.png",
     10,
     0,
     16,
     36,
     100.0,
     10.0,
     20,
     200,
     110,
     300,
     7000,
     2000,
     {-29, 33},
     {29, 33},
     kShown1},
    {"plane/fighter/p2.png",
     "plane/fighter/p21.png",
     15,
     12,
     16,
     36,
     100.0,
     10.0,
     30,
     150,
     115,
     350,
     9000,
     3000,
     {-28, 35},
     {28, 35},
     kShown2},
    {"plane/fighter/p3.png",
     "plane/fighter/p31.png",
     15,
     29,
     16,
     36,
     150.0,
     10.0,
     30,
     300,
     100,
     530,
     8000,
     3500,
     {-22, 13},
     {22, 13},
     kShown3},
    {"plane/fighter/p4.png",
     "plane/fighter/p41.png",
     20,
     46,
     16,
     16,
     110.0,
     9.5,
     20,
     300,
     130,
     670,
     9500,
     4000,
     {-24, 68},
     {24, 68},
     kShown4},
};

constexpr SupportUnitRow kSupportUnits[kSupportUnitCount] = {
    {"GameItem/p11.png", false, 68, 0, 0},
    {"GameItem/p21.png", false, 75, 0, 0},
    {"GameItem/p31.png", true, 82, 7, 100},
    {"GameItem/p41.png", false, 100, 0, 0},
};

}  // namespace

// Plane 4 maps to index 3; 0 and 5 give null, which callers must test.
const PlaneRow* planeRow(int plane) {
    return plane >= 1 && plane <= kPlaneCount ? &kPlanes[plane - 1] : nullptr;
}

const SupportUnitRow* supportUnitRow(int unit) {
    return unit >= 1 && unit <= kSupportUnitCount ? &kSupportUnits[unit - 1] : nullptr;
}
