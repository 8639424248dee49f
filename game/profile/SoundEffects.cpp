#include "game/profile/SoundEffects.h"

#include <algorithm>

namespace SoundEffects {
namespace {

// One file for every plane, or four voice files for planes 1..4.
struct EffectRow {
    bool perPlane;
    const char* files[4];
};

constexpr const char* kCoin = "Music/efficet/effcet_ui_putongjiesuan.mp3";

constexpr EffectRow kEffects[kTypeCount] = {
    // 0 level start announcement
    {true,
     {"Music/efficet/cc_girl01.ogg", "Music/efficet/cc_girl02.ogg", "Music/efficet/cc_boy.ogg",
      "Music/efficet/cc_girl03.ogg"}},
    // 1 player plane hit
    {true,
     {"Music/efficet/gj_girl01.ogg", "Music/efficet/gj_girl02.ogg", "Music/efficet/gj_boy.ogg",
      "Music/efficet/gj_girl03.ogg"}},
    {false, {kCoin}},                                    // 2 coin pickup
    {false, {"Music/efficet/effcet_sfx_yujing.ogg"}},    // 3 boss warning
    {false, {"Music/efficet/effcet_sfx_dabaozha.ogg"}},  // 4 boss destroyed
    {false, {"Music/efficet/effcet_ui_jiesuan.ogg"}},    // 5 results after a lost battle
    // 6 level cleared
    {true,
     {"Music/efficet/tg_girl01.ogg", "Music/efficet/tg_girl02.ogg", "Music/efficet/tg_boy.ogg",
      "Music/efficet/tg_girl03.ogg"}},
    // 7 (unused by the game)
    {true,
     {"Music/efficet/fh_girl01.ogg", "Music/efficet/fh_girl02.ogg", "Music/efficet/fh_boy.ogg",
      "Music/efficet/fh_girl03.ogg"}},
    {false, {kCoin}},                      // 8 (unused by the game)
    {false, {"Music/efficet/daoju.ogg"}},  // 9 power-up pickup
    {false, {"Music/efficet/anniu.ogg"}},  // 10 button press
};

}  // namespace

const char* file(int type, int planeType) {
    if (type < 0 || type >= kTypeCount) return nullptr;
    const EffectRow& row = kEffects[type];
    if (!row.perPlane) return row.files[0];
    return planeType >= 1 && planeType <= 4 ? row.files[planeType - 1] : nullptr;
}

std::vector<std::string> allFiles() {
    std::vector<std::string> out;
    for (const EffectRow& row : kEffects)
        for (const char* f : row.files)
            if (f != nullptr && std::find(out.begin(), out.end(), f) == out.end()) out.emplace_back(f);
    return out;
}

}  // namespace SoundEffects
