#include "shell/command_dispatcher.h"

#include "platform/ui_services.h"

namespace g {
std::string LastCommand;
}  // namespace g

namespace {

class NotYetDispatcher : public CommandDispatcher {
public:
    void DoCommand(const std::string& key, int16_t) override {
        NotAvailableYet("The command \"" + key + "\"");
    }
};

NotYetDispatcher notYet;
CommandDispatcher* current = &notYet;

}  // namespace

void DoCommand(const std::string& key, int16_t index) {
    current->DoCommand(key, index);
}

void SetCommandDispatcher(CommandDispatcher* dispatcher) {
    current = dispatcher ? dispatcher : &notYet;
}

void NotAvailableYet(const std::string& what) {
    ui::UI().MsgBox(what + " is not available yet in this version of Kestrova.", ui::MsgInformation,
                    "Not Available Yet");
}
