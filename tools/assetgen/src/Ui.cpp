// Battle display, pause panel, level-clear animation pictures and the digit strips.
#include "Shots.h"
#include "UiKit.h"

namespace assetgen {

using namespace ui;

namespace {

// Traces the outline as two mirrored curves, down the left from the notch at cy - 0.45s and back,
// meeting at the tip at cy + 0.85s. It only adds to the path, so the caller clears the old path
// first and then strokes or fills.
void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.85);
    cairo_curve_to(cr, cx - s * 1.3, cy - s * 0.05, cx - s * 0.75, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.75, cy - s * 1.05, cx + s * 1.3, cy - s * 0.05, cx, cy + s * 0.85);
    cairo_close_path(cr);
}

// Each block draws on its own canvas and saves one picture, so no cairo state carries over from
// one block to the next. The bar fill and its backing share a 462 x 60 canvas so that they line up
// when laid over each other.
void hud(Output& out) {
    {  // life-bar badge left of the bar
        Canvas c(72, 40);
        cairo_t* cr = c.cr();
        shade(
            cr, [](cairo_t* k) { roundRect(k, 2, 3, 68, 34, 10); }, bevel(Rgb::hex(0x1a2a44), 2, 1.6));
        cairo_new_path(cr);
        heart(cr, 19, 21, 11);
        setRgb(cr, Rgb(0.2, 0, 0.02));
        // The dark line goes down before the red fill, which then covers its inner half. Of the
        // 2.4 px width about 1.2 px stays visible outside the heart. Filling first would let the
        // line eat into the shape.
        cairo_set_line_width(cr, 2.4);
        cairo_stroke_preserve(cr);
        fillLinear(cr, [](cairo_t* k) { heart(k, 19, 21, 11); }, 0, 10, 0, 32,
                   {{0, Rgb::hex(0xff8a8a)}, {1, Rgb::hex(0xc8101e)}});
        TextStyle t = labelStyle(17, Rgb::hex(0x061020));
        drawText(c, "HP", 50, 20, t);
        c.savePng(out, "plane/xue.png");
    }
    {  // bar fill, cut from its left edge by the game: keep the ends plain
        Canvas c(462, 60);
        // This rectangle, x 6 to 456 and y 8 to 52 with radius 10, is repeated as the dark slot in
        // the backing picture below. Change both together or the fill will no longer sit in its
        // slot.
        PathFn body = [](cairo_t* k) { roundRect(k, 6, 8, 450, 44, 10); };
        fillLinear(c.cr(), body, 0, 8, 0, 52,
                   {{0, Rgb::hex(0xff9a7a)},
                    {0.35, Rgb::hex(0xf0402a)},
                    {0.65, Rgb::hex(0xd01c1c)},
                    {1, Rgb::hex(0x800a10)}});
        // The clip holds the light strip and the ticks inside the rounded corners, since both are
        // plain rectangles that reach the full width or height of the bar. The restore further
        // down drops it again.
        cairo_save(c.cr());
        cairo_new_path(c.cr());
        body(c.cr());
        cairo_clip(c.cr());
        setRgb(c.cr(), Rgb(1, 1, 1), 0.3);
        cairo_rectangle(c.cr(), 6, 12, 450, 9);
        cairo_fill(c.cr());
        setRgb(c.cr(), Rgb(0, 0, 0), 0.12);
        // Ticks start at x = 30 and repeat every 24 px up to 438, which makes 18. They collect in
        // one path and are filled together after the loop.
        for (double x = 30; x < 456; x += 24) {
            cairo_rectangle(c.cr(), x, 8, 2, 44);
        }
        cairo_fill(c.cr());
        cairo_restore(c.cr());
        c.savePng(out, "plane/gameover/blood1.png");
    }
    {  // bar backing
        Canvas c(462, 60);
        cairo_t* cr = c.cr();
        PathFn outer = [](cairo_t* k) { roundRect(k, 1.5, 2, 459, 56, 14); };
        fillLinear(cr, outer, 0, 2, 0, 58, {{0, Rgb::hex(0x2a3a58)}, {1, Rgb::hex(0x0a1220)}}, 0.95);
        cairo_new_path(cr);
        roundRect(cr, 6, 8, 450, 44, 10);
        setRgb(cr, Rgb::hex(0x05080e), 0.9);
        cairo_fill(cr);
        cairo_new_path(cr);
        outer(cr);
        setRgb(cr, color::kRim, 0.9);
        // The outer shape starts at x = 1.5, so a 2.5 px line centred on it reaches out to 0.25
        // and is not cut by the canvas edge. A wider line needs a larger inset.
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        c.savePng(out, "plane/gameover/blood2.png");
    }
    {
        Canvas c(420, 130);
        TextStyle t = gradientText(92, Rgb::hex(0xe8fbff), Rgb::hex(0x4ab0ff), 5, Rgb::hex(0x0a1e3a));
        t.glow = 12;
        t.glowColor = Rgb::hex(0x3ab0ff);
        t.tracking = 4;
        // The limit of 400 is 20 px less than the canvas width, which leaves room at both ends of
        // the word. The GO! picture below does the same with 280 of 300.
        drawText(c, "READY", 210, 66, fitText("READY", t, 400));
        c.savePng(out, "plane/gameover/ready.png");
    }
    {
        Canvas c(300, 150);
        TextStyle t = gradientText(120, Rgb::hex(0xfff6b0), Rgb::hex(0xff7a1a), 6, Rgb::hex(0x3a1000));
        t.glow = 14;
        t.glowColor = Rgb::hex(0xff9a2a);
        drawText(c, "GO!", 150, 76, fitText("GO!", t, 280));
        c.savePng(out, "plane/gameover/go.png");
    }
}

// Sizes follow the canvas width, and dy moves the whole icon with a pressed button. The body sits
// 3 px left of the middle because the fuse reaches out to the upper right: on a 96 px canvas the
// centre is (45, 47), r is about 21, and the fuse ends near (73.5, 10).
void bombIcon(Canvas& c, double dy, bool disabled) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0 - 3, cy = c.height() / 2.0 + 2 + dy - 3, r = c.width() * 0.22;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    // The inner circle is shifted up and left by 0.4r, which puts the bright spot there and makes
    // the ball look lit from that side.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.58, 0.65);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.08, 0.09, 0.12);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern once it is set as source, so this
    // releases only the one made here. Leaving it out would leak a pattern on each call.
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx + r * 0.45, cy - r * 1.15, r * 0.5, r * 0.45);
    setRgb(cr, Rgb::hex(0x6a6e78));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r * 0.7, cy - r * 1.15);
    cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.6, cx + r * 1.3, cy - r * 1.4, cx + r * 1.35, cy - r * 1.75);
    setRgb(cr, Rgb::hex(0xe8d8a8));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // A disabled bomb keeps its fuse but loses the spark. The small white dot must come after the
    // large orange one to form its hot core.
    if (!disabled) {
        glowDot(cr, cx + r * 1.35, cy - r * 1.75, r * 0.9, Rgb::hex(0xffb020), 1.0);
        glowDot(cr, cx + r * 1.35, cy - r * 1.75, r * 0.3, Rgb(1, 1, 1), 1.0);
    }
}

// Stacks three upward chevrons 11 px apart. The offsets are in fixed pixels, so unlike the bomb
// this icon does not scale with its canvas. The disabled flag is ignored, so that state shows only
// in the button face behind it.
void wingIcon(Canvas& c, double dy, bool) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1 + dy;
    for (int i = 0; i < 3; ++i) {
        double y = cy - 12 + i * 11;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 20, y + 10);
        cairo_line_to(cr, cx, y - 4);
        cairo_line_to(cr, cx + 20, y + 10);
        setRgb(cr, Rgb(0.03, 0.1, 0.25));
        cairo_set_line_width(cr, 8);
        // Keeping the path lets the same chevron be stroked twice: 8 px dark, then 4.5 px light on
        // top, which leaves a dark edge of 1.75 px on each side.
        cairo_stroke_preserve(cr);
        setRgb(cr, i == 0 ? Rgb(1, 1, 1) : Rgb::hex(0xbfefff));
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
    }
}

void battleButtons(Output& out) {
    {
        Canvas c(96, 96);
        roundButton(c, color::kRed, State::Normal, bombIcon);
        c.savePng(out, "plane/gameover/bomb.png");
    }
    const std::pair<State, const char*> speed[] = {{State::Normal, "GameItem/speed.png"},
                                                   {State::Pressed, "GameItem/speed_on.png"},
                                                   {State::Disabled, "GameItem/speed_off.png"}};
    // Each state gets a new canvas of the same size, so the three pictures can replace one another
    // without the button shifting.
    for (auto& [s, rel] : speed) {
        Canvas c(96, 96);
        roundButton(c, color::kBlue, s, wingIcon);
        c.savePng(out, rel);
    }
    {  // count backing
        Canvas c(56, 34);
        // The radius of 15 is half the height of 30, which turns the rectangle into a pill. The
        // rim stroke below repeats the same numbers to follow its edge.
        shade(
            c.cr(), [](cairo_t* k) { roundRect(k, 2, 2, 52, 30, 15); }, bevel(Rgb::hex(0x101a2c), 1.6, 1.4));
        cairo_new_path(c.cr());
        roundRect(c.cr(), 2, 2, 52, 30, 15);
        setRgb(c.cr(), color::kRim, 0.9);
        cairo_set_line_width(c.cr(), 1.8);
        cairo_stroke(c.cr());
        c.savePng(out, "GameItem/itemnum.png");
    }
    {  // pause
        Canvas c(64, 64);
        roundButton(c, Rgb::hex(0x3a5a8a), State::Normal, [](Canvas& k, double dy, bool) {
            cairo_t* cr = k.cr();
            // The bars cover x 21 to 29 and 35 to 43, so the pair is centred on 32, the middle of
            // the canvas. Vertically they run from 16 to 42, centred on 29, which is where
            // roundButton puts its centre for a 64 px canvas.
            for (double x : {22.0, 36.0}) {
                cairo_new_path(cr);
                roundRect(cr, x - 1, 16 + dy, 8, 26, 2.5);
                setRgb(cr, Rgb(0.03, 0.06, 0.12));
                cairo_set_line_width(cr, 3);
                cairo_stroke_preserve(cr);
                setRgb(cr, Rgb(1, 1, 1));
                cairo_fill(cr);
            }
        });
        c.savePng(out, "plane/gameover/ztan.png");
    }
}

// Everything scales with s around (cx, cy), but the drawing is not symmetric: the body starts at
// cx - 0.55s, while the waves reach about cx + 0.62s and the cross cx + 0.72s plus its line width.
// Allow for the longer right side when placing it.
void speakerIcon(Canvas& c, double cx, double cy, double s, bool on) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    polygon(cr, {{cx - s * 0.55, cy - s * 0.22},
                 {cx - s * 0.25, cy - s * 0.22},
                 {cx + s * 0.1, cy - s * 0.55},
                 {cx + s * 0.1, cy + s * 0.55},
                 {cx - s * 0.25, cy + s * 0.22},
                 {cx - s * 0.55, cy + s * 0.22}});
    setRgb(cr, Rgb(0.03, 0.06, 0.12));
    cairo_set_line_width(cr, s * 0.14);
    cairo_stroke_preserve(cr);
    setRgb(cr, Rgb(1, 1, 1));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (on) {
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            // Both arcs are centred on the front edge of the speaker and open to the right, about
            // 46 degrees up and down. With s = 36 their radii are 10.8 and 18.7.
            cairo_arc(cr, cx + s * 0.1, cy, s * (0.3 + 0.22 * i), -0.8, 0.8);
            setRgb(cr, Rgb(0.03, 0.06, 0.12));
            cairo_set_line_width(cr, s * 0.16);
            cairo_stroke_preserve(cr);
            setRgb(cr, Rgb(1, 1, 1));
            cairo_set_line_width(cr, s * 0.08);
            cairo_stroke(cr);
        }
    } else {
        // Both diagonals go into one path, so the dark line is finished under the whole cross
        // before the red is drawn. Stroking them one at a time would lay the second dark line over
        // the first red one.
        cairo_new_path(cr);
        cairo_move_to(cr, cx + s * 0.28, cy - s * 0.25);
        cairo_line_to(cr, cx + s * 0.72, cy + s * 0.25);
        cairo_move_to(cr, cx + s * 0.72, cy - s * 0.25);
        cairo_line_to(cr, cx + s * 0.28, cy + s * 0.25);
        setRgb(cr, Rgb(0.2, 0.02, 0.02));
        cairo_set_line_width(cr, s * 0.2);
        cairo_stroke_preserve(cr);
        setRgb(cr, Rgb::hex(0xff5a4a));
        cairo_set_line_width(cr, s * 0.11);
        cairo_stroke(cr);
    }
}

void pausePanel(Output& out) {
    {
        Canvas c(400, 110);
        banner(c, "PAUSED", color::kBlue);
        c.savePng(out, "plane/gameover/zt.png");
    }
    struct Item {
        const char* rel;
        const char* text;
        Rgb color;
        int icon;  // 0 none, 1 music on, 2 music off
    };
    // The icon number selects both the picture and the layout: any value other than 0 draws a
    // speaker, and only 1 gives it sound waves.
    const Item items[] = {{"plane/gameover/jxyx.png", "CONTINUE", color::kOrange, 0},
                          {"plane/gameover/fhsy.png", "HOME", color::kBlue, 0},
                          {"plane/gameover/yinyuguan.png", "MUSIC OFF", color::kPurple, 2},
                          {"plane/gameover/yinyuekai.png", "MUSIC ON", color::kGreen, 1}};
    for (auto& it : items) {
        Canvas c(320, 96);
        // The callback can capture the loop variable by reference because button calls it before
        // returning and does not keep it.
        button(c, it.color, State::Normal, [&](Canvas& k, double dy, bool) {
            double textX = k.width() / 2.0;
            if (it.icon) {
                speakerIcon(k, 58, (k.height() - 7) / 2.0 + dy, 36, it.icon == 1);
                // Moving the label right makes room for the speaker. The text centre goes from 160
                // to 184, and with a width limit of 200 the label starts no further left than 84,
                // just past the cross, whose end point is at 58 + 0.72 * 36 = 83.9.
                textX += 24;
            }
            TextStyle t = labelStyle(38, it.color.darker(0.65));
            t = fitText(it.text, t, it.icon ? 200 : 270);
            drawText(k, it.text, textX, (k.height() - 7) / 2.0 + dy, t);
        });
        c.savePng(out, it.rel);
    }
}

void levelClear(Output& out) {
    {  // turning light rays
        // The canvas is square with the rays centred at (280, 280), so turning the picture about
        // its middle leaves the hub in place.
        Canvas c(560, 560);
        cairo_t* cr = c.cr();
        wheelRays(cr, 280, 280, 280, 16, 0.09, 20, {1, 0.95, 0.6, 0.85}, {1, 0.8, 0.3, 0});
        glowDot(cr, 280, 280, 200, Rgb::hex(0xffe080), 0.6);
        c.savePng(out, "GamePlane/clearlight.png");
    }
    {  // white flash panel
        Canvas c(440, 280);
        cairo_t* cr = c.cr();
        // A margin of 20 px on all sides leaves space for the glow of 16. The solid white is
        // filled after the glow so that the panel itself stays evenly white.
        PathFn body = [](cairo_t* k) { roundRect(k, 20, 20, 400, 240, 40); };
        outerGlow(c, body, Rgb(1, 1, 1), 16, 0.9, false);
        cairo_new_path(cr);
        body(cr);
        setRgb(cr, Rgb(1, 1, 1));
        cairo_fill(cr);
        c.savePng(out, "GamePlane/clearwhite.png");
    }
    {  // badge backing behind the level number and the caption
        Canvas c(400, 200);
        cairo_t* cr = c.cr();
        // One path function serves the shadow, the fill and the gold edge, so the three cannot
        // drift apart. The thin inner line further down has its own points, 10 px in at the top
        // and bottom and 14 px in at the side tips.
        PathFn shape = [](cairo_t* k) {
            polygon(k, {{40, 30}, {360, 30}, {390, 100}, {360, 170}, {40, 170}, {10, 100}});
        };
        dropShadow(c, shape, 0, 5, 6, 0.5);
        fillLinear(cr, shape, 0, 30, 0, 170,
                   {{0, Rgb::hex(0x2a4a7a)}, {0.5, Rgb::hex(0x142a4a)}, {1, Rgb::hex(0x0a162a)}});
        cairo_new_path(cr);
        shape(cr);
        setRgb(cr, color::kGold);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_new_path(cr);
        polygon(cr, {{50, 40}, {350, 40}, {376, 100}, {350, 160}, {50, 160}, {24, 100}});
        setRgb(cr, color::kRim, 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        c.savePng(out, "GamePlane/clearDbg.png");
    }
    {  // wing: feathers sweeping right and up from the anchor at the lower left
        Canvas c(170, 110);
        cairo_t* cr = c.cr();
        // Feathers are drawn from the bottom up, each overlapping the one before. Every step
        // starts 16 px higher and is 18 px shorter: the first has its root at y = 96 and its tip
        // at (160, 56), the last has its root at y = 32 and a length of 88.
        for (int i = 0; i < 5; ++i) {
            double y0 = 96 - i * 16, len = 160 - i * 18;
            PathFn f = [&](cairo_t* k) {
                cairo_new_sub_path(k);
                cairo_move_to(k, 4, y0);
                cairo_curve_to(k, len * 0.4, y0 - 18, len * 0.8, y0 - 30, len, y0 - 40);
                cairo_curve_to(k, len * 0.75, y0 - 14, len * 0.4, y0 + 4, 4, y0 + 12);
                cairo_close_path(k);
            };
            // The gold is mixed with 15 percent more white per feather, from pure gold at the
            // bottom to 60 percent at the top.
            shade(cr, f, bevel(color::kGold.mix(Rgb(1, 1, 1), 0.15 * i), 1.6, 1.4));
        }
        c.savePng(out, "GamePlane/clearCB.png");
    }
    {  // light streak
        Canvas c(520, 14);
        cairo_t* cr = c.cr();
        // Opacity runs from 0 at both ends to 1 in the middle, while the flat ellipse tapers the
        // height as well, so the streak thins out and fades at once.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 520, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_new_path(cr);
        ellipsePath(cr, 260, 7, 260, 6);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        c.savePng(out, "GamePlane/whiteT.png");
    }
    {
        Canvas c(320, 56);
        TextStyle t = gradientText(40, Rgb(1, 1, 1), Rgb::hex(0xbfe8ff), 3, Rgb::hex(0x0a1e3a));
        t.tracking = 3;
        drawText(c, "STAGE CLEAR", 160, 28, fitText("STAGE CLEAR", t, 310));
        c.savePng(out, "GamePlane/clearfont.png");
    }
    {
        Canvas c(200, 80);
        TextStyle t = gradientText(70, Rgb::hex(0xfff6c0), Rgb::hex(0xe89a10), 4, Rgb::hex(0x4a2000));
        t.glow = 8;
        t.glowColor = Rgb::hex(0xffd040);
        t.tracking = -2;
        drawText(c, "SSS", 100, 40, fitText("SSS", t, 190));
        c.savePng(out, "GamePlane/SSS.png");
    }
}

void digits(Output& out) {
    // Strips of ".", "/", "0"-"9": glyph cell size, then the text style.
    struct Strip {
        const char* path;
        int glyphW, glyphH;
        TextStyle style;
    };
    const Strip strips[] = {
        {"GamePlane/shuzi1.png", 24, 26,
         gradientText(24, Rgb(1, 1, 1), Rgb::hex(0xffe08a), 2, Rgb::hex(0x1a1000))},
        {"GamePlane/num.png", 25, 35,
         gradientText(33, Rgb::hex(0xfff6c0), Rgb::hex(0xf0a020), 2.5, Rgb::hex(0x3a1800))},
        {"ui/digits_gold.png", 30, 40,
         gradientText(38, Rgb::hex(0xfffbe0), Rgb::hex(0xf6b82a), 2.5, Rgb::hex(0x2a1400))},
    };
    for (const Strip& d : strips) {
        // The factor 12 is the number of glyphs digitStrip draws and has to match it. A 24 px cell
        // gives a strip 288 px wide.
        Canvas c(d.glyphW * 12, d.glyphH);
        digitStrip(c, d.glyphW, d.glyphH, d.style);
        c.savePng(out, d.path);
    }
}

}  // namespace

// Nothing is drawn here; each entry pairs a job name and its output paths with the function that
// makes them. The paths repeat those passed to savePng above, so a picture that is added, renamed
// or removed must be changed in both places.
void addUiJobs(Jobs& jobs) {
    jobs.push_back({"hud",
                    {"plane/xue.png", "plane/gameover/blood1.png", "plane/gameover/blood2.png",
                     "plane/gameover/ready.png", "plane/gameover/go.png"},
                    hud});
    jobs.push_back({"battle_buttons",
                    {"plane/gameover/bomb.png", "GameItem/speed.png", "GameItem/speed_on.png",
                     "GameItem/speed_off.png", "GameItem/itemnum.png", "plane/gameover/ztan.png"},
                    battleButtons});
    jobs.push_back({"pause_panel",
                    {"plane/gameover/zt.png", "plane/gameover/jxyx.png", "plane/gameover/fhsy.png",
                     "plane/gameover/yinyuguan.png", "plane/gameover/yinyuekai.png"},
                    pausePanel});
    jobs.push_back(
        {"level_clear",
         {"GamePlane/clearlight.png", "GamePlane/clearwhite.png", "GamePlane/clearDbg.png",
          "GamePlane/clearCB.png", "GamePlane/whiteT.png", "GamePlane/clearfont.png", "GamePlane/SSS.png"},
         levelClear});
    jobs.push_back({"digits", {"GamePlane/shuzi1.png", "GamePlane/num.png", "ui/digits_gold.png"}, digits});
}

}  // namespace assetgen
