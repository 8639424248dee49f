#pragma once
// The application object a host drives: it is created once, launched once, and told when the
// program goes to the background and comes back.
namespace engine {

class Application {
  public:
    Application();
    virtual ~Application();
    static Application* shared();  // the one created last, null when none

    virtual bool launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;

    // Launches the application (calls launch); false when it failed.
    bool run();
};

}  // namespace engine
