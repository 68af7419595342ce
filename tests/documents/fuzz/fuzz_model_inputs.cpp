// Fuzzes the readers of the six model-input sections: any document must read or fail with the
// session box, never crash; whatever was read must write and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "documents/doc_stream.h"
#include "documents/model_input_sections.h"
#include "fuzz_support.h"

namespace {

// Writable starting records: every value finite, every code in range.
ModelInputs Start() {
    ModelInputs in;
    in.Session.Name = "Fuzz";
    in.Session.Metric = kYes;
    in.Session.MJoule = kNo;
    in.Session.AsFed = kYes;
    in.Session.MilkZNRPTSwitch = kNo;
    in.Animal.AnimalType = 2;
    in.Animal.CurrentAge = 40;
    in.Animal.FirstCalvingAge = 24;
    in.Animal.CalvingInterval = 13;
    in.Animal.CurrentWeight = 600;
    in.Animal.MatureWeight = 650;
    in.Management.Activity = 1;
    in.Management.PastureQuality = 1;
    in.Environment.HairCoat = 1;
    in.Environment.Hide = 1;
    return in;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = (fuzzing::Prepare(), true);
    (void)prepared;
    const fuzzing::InputDocument input(data, size);
    ModelInputs inputs = Start();
    if (ReadModelInputsDocument(inputs) != 1) return 0;

    // What was read is a session's records: they must make a document that reads.
    static const fuzzing::ScratchFile scratch("inputs.ssn");
    const std::string& path = scratch.Path();
    WriteModelInputsFile(path, inputs);
    ModelInputs again = Start();
    if (ReadModelInputsFile(path, again) != 1) std::abort();
    return 0;
}
