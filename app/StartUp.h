#pragma once

// What the program sets on its application object before the main window
// opens; shared with the start-up benchmark so that it starts the same way.
void configureApplication();
