// DoCommand: every command key of the menus, the toolbar and the windows, as one row of a table
// (its prelude group, what it needs of the program, its action). A command commits an open cell
// edit, runs its prelude (the session keys close the open session, the view and dialog keys the
// right-hand window, the mix keys check the record to mix), then its action, and then records its
// key as g::LastCommand; a command that stops on the way (a cancelled close, a refusal, an error)
// leaves LastCommand as it was. Every error ends the command in a box "number - description"
// titled with the command layer's title 9.
//
// A key whose window or operation the program does not have says so in a box and does nothing;
// it works as soon as the window's row is in the registry's table. While a document is being read,
// every key but "help" is refused with a message.
#pragma once

#include <cstdint>
#include <string>

#include "shell/command_dispatcher.h"

class KestrovaDispatcher : public CommandDispatcher {
public:
    void DoCommand(const std::string& key, int16_t index) override;
};

// Installs the dispatcher, and the session's question and the edit commit in the main window's exit
// (at start-up; ResetGlobals takes them out).
void InstallCommandDispatcher();
