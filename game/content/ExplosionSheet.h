#pragma once
// The battle's explosion frame sheet: what the effect plays and what the content checker
// requires of the file.
#include <cstdio>
#include <string>

inline constexpr const char* kExplosionSheet = "explosion.plist";
inline constexpr int kExplosionFrames = 14;

// The name of frame i (1 to kExplosionFrames) in the sheet: "explosion_01.png" ...
inline std::string explosionFrameName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "explosion_%02d.png", i);
    return name;
}
