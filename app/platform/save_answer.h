// What a save came to, as the documents' save dialogs and the windows' save questions answer it.
#pragma once

// Saved (or there was nothing to save), not saved (answered No), or cancelled (what was to close
// stays open; a save dialog cancelled, or a file that could not be written).
enum class SaveAnswer { Saved, NotSaved, Cancelled };
