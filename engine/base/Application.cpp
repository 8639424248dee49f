/*
 * Keeps a global pointer to the most recently constructed application and starts it through
 * launch().
 */
#include "engine/base/Application.h"

namespace engine {
namespace {
Application* g_app = nullptr;
}

Application::Application() {
    g_app = this;
}
Application::~Application() {
    // Destroying an older application leaves a newer one registered.
    if (g_app == this) g_app = nullptr;
}
Application* Application::shared() {
    return g_app;
}
bool Application::run() {
    return launch();
}

}  // namespace engine
