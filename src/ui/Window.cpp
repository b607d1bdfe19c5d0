/*
 * Opens and closes a window through its object's active flag, so isOpen needs no state of its own.
 */
#include "ui/Window.h"

void Window::Reflect(engine::TypeBuilder<Window>& t) {
    t.Field("key", &Window::key).Required();
    t.Op("Open", &Window::Open);
    t.Op("Close", &Window::Close);
}

void Window::Open() {
    gameObject().SetActive(true);
}

void Window::Close() {
    gameObject().SetActive(false);
}

ZV_COMPONENT(Window, engine::Component)
