// Building blocks of the interface pictures: buttons in three states, panels, banners, captions
// and digit strips, all in one style (navy panels with cyan rims, orange and blue buttons).
#pragma once

#include <string>

#include "Paint.h"

namespace assetgen::ui {

enum class State { Normal, Pressed, Disabled };
inline const char* suffix(State s) {
    return s == State::Normal ? "_n" : (s == State::Pressed ? "_p" : "_d");
}

namespace color {
constexpr Rgb kOrange = Rgb::hex(0xf08a24);
constexpr Rgb kBlue = Rgb::hex(0x2f7fe0);
constexpr Rgb kGreen = Rgb::hex(0x36b04a);
constexpr Rgb kRed = Rgb::hex(0xd8342c);
constexpr Rgb kPurple = Rgb::hex(0x8a4ad8);
constexpr Rgb kNavy = Rgb::hex(0x142238);
constexpr Rgb kRim = Rgb::hex(0x5ad8ff);
constexpr Rgb kGold = Rgb::hex(0xf6c84a);
}  // namespace color

// Rounded glossy button filling the canvas (a margin is kept for the drop shadow). The content
// callback draws the label; it is shifted down when pressed.
void button(Canvas& c, Rgb base, State s,
            const std::function<void(Canvas&, double dy, bool disabled)>& content, double radius = -1);
// Button with a text label.
void textButton(Canvas& c, const std::string& text, Rgb base, State s, double textSize = 0);
// Round button (for icons).
void roundButton(Canvas& c, Rgb base, State s,
                 const std::function<void(Canvas&, double dy, bool disabled)>& content);
// Dark translucent panel with a cyan rim inside the rectangle.
void panel(Canvas& c, double x, double y, double w, double h, double radius = 18, double alpha = 0.9);
// Ribbon banner with a title.
void banner(Canvas& c, const std::string& text, Rgb base);
// Caption text on a transparent picture.
void caption(Canvas& c, const std::string& text, Rgb fill, Align align = Align::Center);
// Digit strip ".", "/", "0"-"9", one glyph per cell.
void digitStrip(Canvas& c, int cellW, int cellH, const TextStyle& style);
// Style of white button labels with a dark outline.
TextStyle labelStyle(double size, Rgb outline);

}  // namespace assetgen::ui
