#pragma once

// Before the application object exists: which of the desktop's display
// servers to run on. Where the session offers X as well as Wayland, X: there
// the full table opens at its fixed place, which Wayland leaves to the
// compositor. A platform the user names is always obeyed.
void choosePlatform();

// What the program sets on its application object before the main window
// opens; shared with the start-up benchmark so that it starts the same way.
void configureApplication();
