#pragma once

// Inside the component layer only: the characters the program reads and writes are UTF-8,
// whatever the locale says. Before Qt starts.
void UseUtf8Characters();
