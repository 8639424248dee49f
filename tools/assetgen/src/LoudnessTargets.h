#pragma once
// Loudness target of every generated sound, by class: the generator scales each file to its
// class's target and the sound tests measure the files against the same table.
#include <string>

namespace assetgen {

enum class SoundClass { Music, Battle, Cue, Interface };

struct LoudnessTarget {
    SoundClass soundClass;
    double lufs;
};

// Music under everything; frequent battle sounds (kills, pickups) above it; cues the player
// must catch (voices, warning, boss death, bomb, results) a little louder; clicks quiet.
inline LoudnessTarget loudnessTargetOf(SoundClass c) {
    switch (c) {
        case SoundClass::Music:
            return {c, -18.0};
        case SoundClass::Battle:
            return {c, -15.0};
        case SoundClass::Cue:
            return {c, -14.0};
        default:
            return {c, -20.0};
    }
}

// Class of a generated sound by its asset path ("Music/..."); the voice lines share a class.
inline SoundClass soundClassOf(const std::string& rel) {
    auto has = [&](const char* part) { return rel.find(part) != std::string::npos; };
    if (rel == "Music/menubg.ogg" || rel == "Music/fightbg.ogg" || rel == "Music/gameclear.ogg")
        return SoundClass::Music;
    if (has("anniu")) return SoundClass::Interface;
    if (has("guai") || has("daoju") || has("add_xx") || has("putongjiesuan")) return SoundClass::Battle;
    return SoundClass::Cue;
}

inline double loudnessTargetFor(const std::string& rel) {
    return loudnessTargetOf(soundClassOf(rel)).lufs;
}

}  // namespace assetgen
