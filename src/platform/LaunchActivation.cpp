/*
 * Reads the desktop's launch tokens, ends launch feedback and brings a window to the front. The
 * tokens travel in a LaunchToken, where an empty field means that there is none. On X11 the work
 * is done with raw xcb requests over Qt's own connection; on Wayland the token goes back into the
 * environment for Qt to use. Without either, activation falls back on what Qt does by itself.
 */
#include "platform/LaunchActivation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>

namespace tarquel {
namespace {

// Null when there is no application object or Qt is not running on X11; callers take that as
// nothing to do. The connection belongs to Qt and must not be closed here.
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Waits for the server's answer. The 0 asks it to create a name it does not know yet, so
// XCB_ATOM_NONE here means that the request failed.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply) atom = reply->atom;
    std::free(reply);
    return atom;
}

xcb_window_t RootWindow(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    xcb_window_t root = XCB_WINDOW_NONE;
    if (screens.rem > 0) root = screens.data->root;
    return root;
}

// The startup-notification protocol: the message with its terminating zero
// in pieces of 20 bytes, the first of type _NET_STARTUP_INFO_BEGIN.
void SendStartupMessage(xcb_connection_t* c, const std::string& message) {
    xcb_window_t root = RootWindow(c);
    xcb_atom_t begin = Atom(c, "_NET_STARTUP_INFO_BEGIN");
    xcb_atom_t more = Atom(c, "_NET_STARTUP_INFO");
    if (root == XCB_WINDOW_NONE || begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE) return;
    // The terminating zero counts: a message of 45 characters makes 46 bytes, sent as 20, 20 and
    // 6. One of exactly 20 needs a second event just for the zero.
    const size_t length = message.size() + 1;
    for (size_t sent = 0; sent < length; sent += 20) {
        // Cleared for every piece, so the unused end of the last one is zeros.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = root;
        event.type = sent == 0 ? begin : more;
        std::memcpy(event.data.data8, message.c_str() + sent, std::min<size_t>(20, length - sent));
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(c);
}

// The properties are set before the activation request on the same connection, so a window manager
// handling the request can already read them.
void ActivateOnX11(xcb_connection_t* c, QWidget* window, const LaunchToken& token) {
    // winId makes the native window if the widget has none yet.
    auto id = static_cast<xcb_window_t>(window->winId());
    std::optional<uint32_t> time = StartupIdTime(token.startupId);
    if (!token.startupId.empty()) {
        xcb_atom_t startupId = Atom(c, "_NET_STARTUP_ID");
        xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
        if (startupId != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, startupId, utf8, 8,
                                static_cast<uint32_t>(token.startupId.size()),
                                token.startupId.data());
    }
    if (time) {
        // The launch counts as the user's last action in this window.
        xcb_atom_t userTime = Atom(c, "_NET_WM_USER_TIME");
        if (userTime != XCB_ATOM_NONE)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, userTime, XCB_ATOM_CARDINAL, 32, 1,
                                &*time);
    }
    // _NET_ACTIVE_WINDOW from an application (source 1) with the launch's
    // time, as the window-manager protocol asks.
    xcb_atom_t active = Atom(c, "_NET_ACTIVE_WINDOW");
    xcb_window_t root = RootWindow(c);
    if (active != XCB_ATOM_NONE && root != XCB_WINDOW_NONE) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = active;
        event.data.data32[0] = 1;
        // A startup id without a readable time leaves XCB_CURRENT_TIME, which is 0; the request is
        // still sent, but carries no proof of a recent user action.
        event.data.data32[1] = time.value_or(uint32_t{XCB_CURRENT_TIME});
        event.data.data32[2] = XCB_WINDOW_NONE;
        // Sent to the root window with the substructure masks, because that is where a window
        // manager listens; the window concerned is named in event.window.
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
    }
    // xcb only queues requests; without the flush they could wait in the buffer.
    xcb_flush(c);
}

} // namespace

LaunchToken LaunchTokenFromEnvironment() {
    LaunchToken token;
    QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    QByteArray activation = qgetenv("XDG_ACTIVATION_TOKEN");
    // An unset variable or a text that IsTokenText refuses leaves the field empty, so the other
    // functions see no token.
    if (IsTokenText(startupId.toStdString())) token.startupId = startupId.toStdString();
    if (IsTokenText(activation.toStdString())) token.activationToken = activation.toStdString();
    return token;
}

void EndLaunchFeedback(const LaunchToken& token) {
    if (token.startupId.empty()) return;
    if (xcb_connection_t* c = X11Connection())
        SendStartupMessage(c, StartupRemoveMessage(token.startupId));
}

void ActivateWithToken(QWidget* window, const LaunchToken& token) {
    if (!window) return;
    // Only a top-level window can be raised or activated on the desktop, so a child widget is
    // replaced by the window it sits in.
    window = window->window();
    if (window->isMinimized()) window->showNormal();
    window->raise();
    // Both conditions are needed: on Wayland without a token the code goes on, finds no X11
    // connection and ends at activateWindow.
    if (QGuiApplication::platformName() == QLatin1String("wayland") &&
        !token.activationToken.empty()) {
        // Qt's Wayland activation uses the token in the environment once.
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token.activationToken));
        // The variable must be set before this call, which is where Qt looks for it. The handle is
        // null as long as the widget has no native window.
        if (QWindow* handle = window->windowHandle()) handle->requestActivate();
        return;
    }
    if (xcb_connection_t* c = X11Connection()) ActivateOnX11(c, window, token);
    window->activateWindow();
}

} // namespace tarquel
