/*
 * Sets up and times a second GL window through Xlib and GLX. The constructor opens the display,
 * picks a visual with or without 4 samples, then creates the window and its own context, maps it
 * and lowers it. time() saves whatever context is current, makes this one current, times a clear
 * and a swap, then restores the saved one.
 */
#include "bench/other_visual_floor.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <chrono>

struct OtherVisualFloor::Side {
    Display* display = nullptr;
    Window id = 0;
    GLXContext context = nullptr;
};

// Each early return leaves the context null, so ready() reports false, and the destructor frees
// only the handles that were made.
OtherVisualFloor::OtherVisualFloor(int width, int height, bool multisample) : side_(new Side) {
    Side& w = *side_;
    w.display = XOpenDisplay(nullptr);
    if (!w.display) return;
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE, 1,
                        GLX_DEPTH_SIZE, 16, GLX_SAMPLE_BUFFERS, multisample ? 1 : 0,
                        GLX_SAMPLES, multisample ? 4 : 0, None};
    XVisualInfo* visual = glXChooseVisual(w.display, DefaultScreen(w.display), attributes);
    if (!visual) return;
    const Window root = RootWindow(w.display, visual->screen);
    XSetWindowAttributes set{};
    set.colormap = XCreateColormap(w.display, root, visual->visual, AllocNone);
    // Override-redirect keeps a window manager from moving or decorating the window, so it stays
    // at 0,0 at the requested size.
    set.override_redirect = True;
    w.id = XCreateWindow(w.display, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                         visual->depth, InputOutput, visual->visual,
                         CWColormap | CWOverrideRedirect | CWBorderPixel, &set);
    w.context = glXCreateContext(w.display, visual, nullptr, True);
    XFree(visual);
    if (!w.context) return;
    XMapWindow(w.display, w.id);
    // Lowered beneath the program's window, so the program's frames stay on top.
    XLowerWindow(w.display, w.id);
    XSync(w.display, False);
}

OtherVisualFloor::~OtherVisualFloor() {
    Side& w = *side_;
    if (w.context) glXDestroyContext(w.display, w.context);
    if (w.id) XDestroyWindow(w.display, w.id);
    if (w.display) XCloseDisplay(w.display);
}

bool OtherVisualFloor::ready() const { return side_->context != nullptr; }

double OtherVisualFloor::time() {
    Side& w = *side_;
    Display* programDisplay = glXGetCurrentDisplay();
    const GLXDrawable programDrawable = glXGetCurrentDrawable();
    const GLXContext programContext = glXGetCurrentContext();
    glXMakeCurrent(w.display, w.id, w.context);
    const auto t0 = std::chrono::steady_clock::now();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glXSwapBuffers(w.display, w.id);
    const auto t1 = std::chrono::steady_clock::now();
    // Restores the saved binding so the program's later GL calls go to its own window.
    glXMakeCurrent(programDisplay, programDrawable, programContext);
    return std::chrono::duration<double>(t1 - t0).count();
}
