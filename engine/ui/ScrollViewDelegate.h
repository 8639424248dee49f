#pragma once
// Told when a scroll view's content moves. Not owned by the view: the delegate must outlive it
// or be unset first.

namespace engine {

class ScrollView;

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset.
    virtual void viewScrolled(ScrollView* view) { (void)view; }
    // Part of the interface for zoomable views; these views do not zoom, so it is never called.
    virtual void viewZoomed(ScrollView* view) { (void)view; }
};

}  // namespace engine
