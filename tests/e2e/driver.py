# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The one driver of a running Numerillo, for every end-to-end test, the
screenshots and the transcript.

Program reads the program through AT-SPI, as assistive tools do (the same on
X11, Xwayland and native Wayland), and acts on it either through AT-SPI too
(press, set_answer) or, on an X desktop, with real clicks and keys at the
places the layout gives (click, type_answer). Program.launch starts the
program; Program(desk, proc) attaches to one already running.
"""

import time

from processes import TimedOut, wait_for

# A control gaining the focus, as atspi_events.py prints it.
FOCUS_GAINED = r"^object:state-changed:focused\t1\t"


def walk(accessible):
    yield accessible
    for child in accessible:
        if child is not None:
            yield from walk(child)


class Program:
    @classmethod
    def launch(cls, desk, program, layout=None, events=None, **launch):
        return cls(desk, desk.launch(program, **launch), layout, events)

    def __init__(self, desk, proc, layout=None, events=None, timeout=60):
        """layout: for real input at the controls' places; events: the Lines
        of atspi_events.py, to wait for the focus to move instead of polling."""
        self.desk = desk
        self.proc = proc
        self.layout = layout
        self.events = events
        self.pyatspi = desk.accessibility_client()
        self.main_window_name = layout.main.name if layout else "Numerillo"
        self._known = {}
        self.app = wait_for(self._find_app, timeout, "the program on the accessibility bus")
        wait_for(lambda: self.text("Primo fattore"), timeout, "the first question")
        self._window = None

    def _find_app(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == self.proc.pid:
                    return app
            except Exception:  # an application that went meanwhile
                pass
        return None

    def toolkit_version(self):
        """The version of the Qt the program runs with, as (6, 4)."""
        return tuple(int(part) for part in self.app.get_toolkit_version().split(".")[:2])

    def close(self):
        """Ends the program, as its window manager would; returns its status."""
        if self.proc.poll() is None:
            self.proc.terminate()
        return self.proc.wait(10)

    # -- reading, through AT-SPI ------------------------------------------
    def find(self, name, description=None, window=None, nth=0):
        """The nth accessible of a name (and a description containing the
        given text), in the named window or in any. The main window's
        controls are found once, then remembered while they stay on the bus:
        the answer box comes back to it as a new object with each new
        question."""
        key = (name, description, window, nth)
        known = self._known.get(key)
        if known is not None:
            try:
                # The name may be the bus library's own copy: the state is
                # asked of the program, which no longer knows a gone object.
                if known.name == name and \
                        not known.getState().contains(self.pyatspi.STATE_DEFUNCT):
                    return known
            except Exception:  # gone from the bus
                pass
        found = 0
        for top in sorted((w for w in self.app if w is not None),
                          key=lambda w: w.name != self.main_window_name):
            if window is not None and top.name != window:
                continue
            for a in walk(top):
                if a.name == name and (description is None or description in a.description):
                    if found == nth:
                        if top.name == self.main_window_name:
                            self._known[key] = a
                        return a
                    found += 1
        raise AssertionError(f"no accessible {name!r} (#{nth})")

    def window_of(self, accessible):
        while accessible.parent is not None and \
                accessible.parent.getRole() != self.pyatspi.ROLE_APPLICATION:
            accessible = accessible.parent
        return accessible.name

    def text(self, name):
        return self.find(name).queryText().getText(0, -1)

    def has_state(self, name, state, nth=0):
        return self.find(name, nth=nth).getState().contains(state)

    def showing(self, name, nth=0):
        return self.has_state(name, self.pyatspi.STATE_SHOWING, nth)

    def enabled(self, name, nth=0):
        return self.has_state(name, self.pyatspi.STATE_ENABLED, nth)

    def focused(self):
        # In the active window only: the others cannot hold the focus.
        windows = [w for w in self.app if w is not None]
        active = [w for w in windows if w.getState().contains(self.pyatspi.STATE_ACTIVE)]
        for window in active or windows:
            for a in walk(window):
                if a.getState().contains(self.pyatspi.STATE_FOCUSED):
                    return a
        return None

    def focused_name(self):
        focus = self.focused()
        return focus.name if focus is not None else None

    def application_locale(self):
        """What the program's Application object answers to GetLocale, the
        language of its messages, asked over the accessibility bus itself."""
        from gi.repository import Gio, GLib
        address = self.desk.accessibility_bus_address()
        bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        try:
            reply = bus.call_sync(self.app.app.bus_name, "/org/a11y/atspi/accessible/root",
                                  "org.a11y.atspi.Application", "GetLocale",
                                  GLib.Variant("(u)", (5,)),  # ATSPI_LOCALE_TYPE_MESSAGES
                                  GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None)
            return reply.unpack()[0]
        finally:
            bus.close_sync(None)

    def factors(self):
        return int(self.text("Primo fattore")), int(self.text("Secondo fattore"))

    # -- acting, through AT-SPI -------------------------------------------
    def press(self, name, description=None):
        for attempt in range(3):
            button = self.find(name, description)
            try:
                button.queryAction().doAction(0)
                return
            except Exception:  # gi's GError: an object of a stale cache
                self.app.clear_cache()
                time.sleep(0.2)
        button.queryAction().doAction(0)

    def set_answer(self, text):
        self.find("Risposta").queryEditableText().setTextContents(text)

    def answer_right(self):
        """The product typed in through the bus and "Ok" pressed; returns
        once the right answer is counted and the pause is over."""
        right = self.text("Risposte esatte") or "0"
        a, b = self.factors()
        self.set_answer(str(a * b))
        self.press("Ok")
        wait_for(lambda: self.text("Risposte esatte") == str(int(right) + 1), 5,
                 "the right answer counted")
        self.wait_ready()

    # -- waiting ----------------------------------------------------------
    def wait_ready(self, timeout=5):
        """The end of an "Ok" sequence: the verdict gone, "Ok" enabled again."""
        wait_for(lambda: not self.showing("Esito della risposta") and self.enabled("Ok"),
                 timeout, "the verdict to end")

    def wait_focus(self, matches, timeout=3, what="the focus"):
        def focus():
            f = self.focused()
            return f if f is not None and matches(f) else None
        return wait_for(focus, timeout, what)

    # -- acting on X, with real input at the layout's places ----------------
    def window(self):
        if self._window is None:
            self._window = self.desk.find_window(self.layout.main.title_pattern)
        return self._window

    def origin(self):
        x, y, _, _ = self.desk.client_geometry(self.window())
        return x, y

    def centre(self, control):
        ox, oy = self.origin()
        x, y = self.layout.main.centre(control, self.desk.scale or 1)
        return ox + x, oy + y

    def click(self, control):
        self.desk.click(*self.centre(control))

    def pixel_in(self, control, fx, fy):
        """The colour at a fraction of a control's box."""
        c = self.layout.main.control(control)
        ox, oy = self.origin()
        return self.desk.pixel(ox + c.x + int(c.width * fx), oy + c.y + int(c.height * fy))

    def background(self):
        ox, oy = self.origin()
        return self.desk.pixel(ox + 3, oy + 3)

    def type_answer(self, text):
        """Clicks the answer box, empties it and types."""
        self.click("Text5")
        self.desk.key("ctrl+a", "BackSpace")
        if text:
            self.desk.type(text)
        wait_for(lambda: self.text("Risposta") == text, 3, f"{text!r} in the answer box")

    def tab_to(self, matches, limit=60, key="Tab"):
        """Presses Tab until the focused control matches, waiting after each
        press for the focus to arrive somewhere, not for a fixed time."""
        for _ in range(limit):
            focus = self.focused()
            if focus is not None and matches(focus):
                return focus
            if self.events:
                mark = self.events.mark()
                self.desk.key(key)
                try:
                    wait_for(lambda: self.events.count(FOCUS_GAINED, since=mark), 2,
                             "the focus to move")
                except TimedOut:
                    pass  # a window of one cell: the focus stays where it was
            else:
                before = self.focused_path()
                self.desk.key(key)
                try:
                    wait_for(lambda: self.focused_path() != before, 2, "the focus to move")
                except TimedOut:
                    pass
        raise AssertionError("the focus never reached the control")

    def focused_path(self):
        focus = self.focused()
        if focus is None:
            return None
        return (self.window_of(focus), focus.name, focus.description,
                focus.getIndexInParent())
