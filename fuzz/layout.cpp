// Layout files: any bytes give a root layout (an empty one for a damaged file) that can be
// shown for a few frames and searched by name; the content checker reads the same file.
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SceneHarness.h"
#include "game/content/ContentChecker.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startScene();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::inputText(data, size);
    engine::ui::Layout* layout = engine::ui::LayoutReader::widgetFromJsonText(text, "fuzz input");
    fuzz::check(layout != nullptr, "no root layout");
    for (const char* name : {"Button_start", "Image_1", "Label_1", ""}) engine::ui::findWidget(layout, name);
    fuzz::showFor(layout, 2);
    fuzz::checkContentWith(ContentChecker::layoutFiles().front(), text);
    return 0;
}
