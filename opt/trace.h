// The trace file of a run: plain text, gathered in memory and written once at the end, with
// numbers in the same form whatever the process's locale.
#pragma once

#include <string>

namespace vktopt {

class Trace {
public:
    // iprint: 0 the outcome only, 1 also the problem and the result, 2 also one line per
    // iteration, 3 also the amounts and the constraints' values at each iteration.
    explicit Trace(int iprint) : level_(iprint < 0 ? 0 : iprint > 3 ? 3 : iprint) {}

    bool Shows(int level) const { return level_ >= level; }
    Trace& operator<<(const std::string& text);
    Trace& operator<<(const char* text);
    Trace& operator<<(double value);
    Trace& operator<<(int value);
    Trace& operator<<(long value);

    // Writes the text to the path, replacing the file; a path that cannot be written only costs
    // the trace, never the run.
    void WriteTo(const char* path) const;

private:
    int level_;
    std::string text_;
};

}  // namespace vktopt
