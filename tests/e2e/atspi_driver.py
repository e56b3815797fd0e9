"""Drives a running Numerillo through AT-SPI, as assistive tools do: the same
on X11, Xwayland and native Wayland. For tests whose subject is not the input.
"""

import time


def walk(accessible):
    yield accessible
    for child in accessible:
        if child is not None:
            yield from walk(child)


class Driver:
    """The running program, driven and read through AT-SPI."""

    def __init__(self, desk, pyatspi, program, **launch):
        self.desk = desk
        self.pyatspi = pyatspi
        self.proc = desk.launch(program, **launch)
        self.app = desk.wait_for(self._find_app, 15, "the program on the accessibility bus")
        desk.wait_for(lambda: self.text("Primo fattore"), 5, "the first question")

    def _find_app(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == self.proc.pid:
                    return app
            except Exception:
                pass
        return None

    def find(self, name, description=None):
        for node in walk(self.app):
            if node.name == name and (description is None or description in node.description):
                return node
        raise AssertionError(f"no accessible {name!r}")

    def text(self, name):
        return self.find(name).queryText().getText(0, -1)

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

    def answer(self, text):
        self.find("Risposta").queryEditableText().setTextContents(text)

    def factors(self):
        return int(self.text("Primo fattore")), int(self.text("Secondo fattore"))

    def wait_ready(self):
        self.desk.wait_for(lambda: self.find("Ok").getState().contains(
            self.pyatspi.STATE_ENABLED), 5, "Ok to be enabled again")

    def close(self):
        self.proc.terminate()
        return self.proc.wait(10)
