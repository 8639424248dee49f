#pragma once
// Builds widget trees from layout files (format: engine/ui/README.md). The result is always a
// root Layout: a file that is missing, refused or damaged gives one log line and an empty
// root Layout of 640 x 960; widgets of an unknown type are left out (with their children)
// and reported on the same one line as any other problem of the file.
#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutDesc.h"

namespace engine::ui {

class LayoutReader {
  public:
    // path relative to the asset root. Autoreleased, never null.
    static Layout* loadLayoutFile(const std::string& path);
    // sourceName names the text in the log line.
    static Layout* widgetFromJsonText(const std::string& text, const std::string& sourceName);
    // One widget (and its subtree) from its description. Autoreleased.
    static Widget* createWidget(const WidgetDesc& desc);

  private:
    static Layout* emptyLayout(const Size& designSize);
};

}  // namespace engine::ui
