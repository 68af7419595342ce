// What a window shown modal answers once it has closed (the shell's WindowRegistry::ShowModal).
#pragma once

// OK: the window did what it was shown for (its OK, or the like, ran to the end). Cancel: its
// Cancel, its close box or Escape, or anything that closed it before it was done. A window with
// more than one way to succeed keeps which in its own typed state.
enum class DialogAnswer { Cancel, OK };
