#pragma once
// The application object a host drives: it is created once, launched once, and told when the
// program goes to the background and comes back.
namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* shared();  // the one created last, null when none

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Launches the application (calls applicationDidFinishLaunching); false when it failed.
    bool run();
};

}  // namespace engine
