// Bitmap fonts (".fnt" text): any bytes parse or are refused; a font that parses answers every
// glyph and kerning question and draws a label (its glyph rectangles cut from a real 256 x 128
// page picture) without a crash.
#include "engine/text/BitmapFontConfig.h"
#include "engine/text/BitmapFontLabel.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SceneHarness.h"

namespace {
std::string g_root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startScene();
    g_root = fuzz::pictureFolder("font");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::inputText(data, size);
    std::string error;
    const std::optional<engine::BitmapFontConfig> font = engine::BitmapFontConfig::parse(text, &error);
    if (!font) {
        fuzz::check(!error.empty(), "a refused font without a reason");
        return 0;
    }
    for (uint32_t c = 0; c < 130; ++c) {
        font->glyph(c);
        font->kerning(c, 'A');
    }
    for (int page = -1; page <= int(font->pages.size()); ++page) font->pagePath(page);
    fuzz::writeFile(g_root + "/font.fnt", text);
    engine::BitmapFontConfig::purgeCache();
    fuzz::showFor(engine::BitmapFontLabel::create("Skyraid 0123 AV \xc3\xa9!", "font.fnt"), 1);
    engine::BitmapFontConfig::purgeCache();
    return 0;
}
