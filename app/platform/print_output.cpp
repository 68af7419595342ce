#include "platform/print_output.h"

#include "platform/run_time_error.h"

namespace {

class NoPrintOutput : public PrintOutput {
public:
    void WritePdf(const PrintDocument&, const std::string&) override { Refuse(); }
    void WriteGridBitmap(const Grid&, const std::string&) override { Refuse(); }

private:
    [[noreturn]] static void Refuse() {
        throw RunTimeError(errObjectNotSet,
                           "PDF and picture files cannot be written without the program's painter");
    }
};

NoPrintOutput none;
PrintOutput* current = &none;

}  // namespace

PrintOutput& PrintOutputs() {
    return *current;
}

void SetPrintOutput(PrintOutput* output) {
    current = output ? output : &none;
}
