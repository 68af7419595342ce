/*
 * Forwards each command key to the dispatcher installed behind the seam, so that callers need not
 * know which one answers.
 */
#include "shell/command_dispatcher.h"

#include "platform/seam.h"
#include "platform/ui_services.h"

namespace g {
std::string LastCommand;
}  // namespace g

namespace {
Seam<CommandDispatcher> seam("the command dispatcher (DoCommand)");
}  // namespace

void NotYetDispatcher::DoCommand(const std::string& key, int16_t) {
    NotAvailableYet("The command \"" + key + "\"");
}

void DoCommand(const std::string& key, int16_t index) {
    seam.Installed().DoCommand(key, index);
}

void SetCommandDispatcher(CommandDispatcher* dispatcher) {
    // The seam gets a bare pointer, so the dispatcher must outlive its use;
    // InstallCommandDispatcher passes a static one.
    seam.Install(dispatcher);
}

void NotAvailableYet(const std::string& what) {
    ui::UI().MsgBox(what + " is not available yet in this version of Kestrova.", ui::MsgInformation,
                    "Not Available Yet");
}
