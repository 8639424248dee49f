#pragma once
// The pattern sheet: every player plane at levels 1, 5 and 10 with its own support unit,
// photographed after one second of firing, drawn through the engine's offscreen software
// renderer into one PNG (planes in columns, levels in rows). It is how the attack patterns are
// looked at as a whole.
#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

class Ship;

class PatternSheet {
  public:
    struct Panel {
        int plane;             // 1..4
        int level;             // plane level
        int supportUnit;       // support unit flown with
        int supportUnitLevel;  // its level
    };
    static constexpr int kColumns = 4;       // one per plane
    static constexpr int kRows = 3;          // levels 1, 5, 10
    static constexpr int kPanelWidth = 320;  // pixels of one panel
    static constexpr int kPanelHeight = 480;
    // The design area a panel shows: 400 x 600 units around the plane, from 120 below it.
    static constexpr float kViewLeft = 120, kViewBottom = 80, kViewWidth = 400, kViewHeight = 600;
    static constexpr int kGap = 4;            // pixels between panels
    static constexpr int kFiringFrames = 60;  // one second
    static constexpr float kPlaneX = 320;     // where the plane hovers, design units
    static constexpr float kPlaneY = 200;

    // The twelve panels, row by row: planes 1..4 at level 1, then 5, then 10; support unit N
    // with plane N at the plane's level, at most its highest level 7.
    static const std::array<Panel, kColumns * kRows>& panels();

    // The desktop option: writes the sheet to path with a throw-away profile in a temporary
    // folder (the player's own profile is not touched). 0 on success, 1 with a line on stderr.
    static int run(const std::string& path);
    // Writes the sheet with the current data folder's profile (panel levels are stored in
    // it). False with a log line when the picture cannot be made or saved.
    static bool render(const std::string& path);

    // The panel's plane built from the profile, put into range (a running layer that steps its
    // units every frame as the battle does) hovering at (kPlaneX, kPlaneY), guns attached at
    // once without the entry flight. Null when the plane cannot be built.
    static Ship* arm(const Panel& panel, engine::Layer* range);
    // Stores the panel's plane and support levels and selects both in the profile.
    static void select(const Panel& panel);
};
