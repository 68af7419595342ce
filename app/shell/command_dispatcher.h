// DoCommand, the one procedure that menu items, toolbar buttons and windows send their command
// keys through, as the shell reaches it: the dispatcher is installed behind this seam. Until the
// dispatcher is there (and after ResetGlobals) NotYetDispatcher answers every key with a box saying
// so, so that no command silently does nothing; tests install one that records what it is sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CommandDispatcher {
public:
    virtual ~CommandDispatcher() = default;
    // key: a command key ("opensession", "reports" ...); index: its argument, -1 for none.
    virtual void DoCommand(const std::string& key, int16_t index) = 0;
};

namespace g {
// The key of the last command the dispatcher finished ("cut" turns the next paste into a move); ""
// at start.
extern std::string LastCommand;
}  // namespace g

// Sends the key to the installed dispatcher (error 91 while none is), and installs it.
void DoCommand(const std::string& key, int16_t index);
void SetCommandDispatcher(CommandDispatcher* dispatcher);

// The program before its dispatcher is there: every key says that the command is not available.
class NotYetDispatcher : public CommandDispatcher {
public:
    void DoCommand(const std::string& key, int16_t index) override;
};

// The box of a command or window that the program does not have.
void NotAvailableYet(const std::string& what);

// Records every key and index, for tests.
class RecordingDispatcher : public CommandDispatcher {
public:
    struct Sent {
        std::string Key;
        int16_t Index;
        bool operator==(const Sent&) const = default;
    };
    void DoCommand(const std::string& key, int16_t index) override { Log.push_back({key, index}); }
    std::vector<Sent> Log;
};
