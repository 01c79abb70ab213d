#pragma once

// Inside the component layer only: the folder the next file dialog starts in.

class QString;

// The folder the last file dialog was closed in by a choice, or the current folder while none
// was, or when that folder is gone.
QString DialogFolder();
// Forgets it, as at the program's start: for tests, each of which starts afresh.
void ForgetDialogFolder();
