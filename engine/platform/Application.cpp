/*
 * Keeps a process-wide pointer to the application and one set of surface attributes, and passes
 * surface requests on to the current Runner.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Runner.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
Application* sInstance = nullptr;
GLContextAttrs sAttrs;
} // namespace

Application::Application() {
    if (sInstance) {
        log("application: a second application object replaces the first");
    }
    sInstance = this;
}

Application::~Application() {
    // Only the current instance clears the pointer, so destroying a replaced application leaves
    // its successor reachable.
    if (sInstance == this) {
        sInstance = nullptr;
    }
}

Application* Application::getInstance() {
    return sInstance;
}

// Stored outside the object, so the attributes outlive any one application.
void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    sAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return sAttrs;
}

GLView* Application::getGLView() const {
    Runner* runner = Runner::current();
    return runner ? runner->getGLView() : nullptr;
}

GLView* Application::createGLView(const std::string& name) {
    Runner* runner = Runner::current();
    if (!runner) {
        log("application: no runner, so no drawing surface for \"%s\"", name.c_str());
        return nullptr;
    }
    return runner->nameView(name);
}

} // namespace engine
