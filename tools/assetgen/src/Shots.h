// Bullet, coin and pickup drawings that other pictures reuse.
#pragma once

#include <cairo.h>

#include "Paint.h"

namespace assetgen {

// Coin of radius r centred at (cx, cy), turned by angle about its vertical axis.
void drawCoin(cairo_t* cr, double cx, double cy, double r, double angle, bool sparkle);
// Enemy bullet orb filling the canvas; style 0 plain, 1 ringed, 2 and 3 spiked; frame animates.
void drawEnemyOrb(Canvas& c, Rgb color, int style, int frame);

}  // namespace assetgen
