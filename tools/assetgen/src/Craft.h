// Aircraft drawings shared by the battle sprites and the menu pictures. Every drawing is made
// around (0, 0) in the current user space; `px` is the size of one screen pixel in user units at
// the size the picture will be shown (outlines and rims scale with it).
#pragma once

#include <cairo.h>

#include "Common.h"

namespace assetgen {

// Player planes 1..4, nose up. Frame selects the engine flicker and light blink.
void drawPlayerPlane(cairo_t* cr, int type, int frame, double px);
// Canvas size of the in-battle picture of a player plane.
void playerPlaneSize(int type, int& w, int& h);
// Support units 1..4, nose up.
void drawSupport(cairo_t* cr, int type, int frame, double px);
void supportSize(int type, int& w, int& h);
// Enemy kinds 1..10 drawn nose down, filling a w x h box centred on (0, 0).
void drawEnemy(cairo_t* cr, int kind, int frame, double w, double h, double px);

// Palette: player side cool, enemies warm.
namespace pal {
constexpr Rgb kSteel = Rgb::hex(0xdfe6ef);
constexpr Rgb kGunmetal = Rgb::hex(0x3a4350);
constexpr Rgb kDarkMetal = Rgb::hex(0x262b33);
constexpr Rgb kCyanGlow = Rgb::hex(0x6ff3ff);
constexpr Rgb kBlueFlame = Rgb::hex(0x4fb4ff);
constexpr Rgb kOrangeFlame = Rgb::hex(0xff8a2a);
constexpr Rgb kGlass = Rgb::hex(0x2a8fd8);
constexpr Rgb kEnemyGlass = Rgb::hex(0xff9d3a);
constexpr Rgb kGold = Rgb::hex(0xf2c14e);
}  // namespace pal

}  // namespace assetgen
