// The six sections of a session file that hold the model's inputs: "[Unit]", "[UserParameters]",
// "[Farm]", "[Bovine]", "[Management]" and "[Environment]", with every key, the older key names
// and value forms that old files use, their writers and their readers.
//
// The writers write through WriteDocLine: their header line, their lines and the closing empty
// line. The readers are called right after their header line was read and take their section's
// lines through ReadDocLine, up to the section's end (its first empty line, or the end of the
// file). They read into the records they are given, so that a reader of a whole document can read
// into copies and keep them only when everything was read. A value a reader cannot take (a count
// or code out of its range, a number too large for its field, a "FleshCondition" without " /", an
// element number outside 1 to 10) and a line that cannot be read throw RunTimeError: the whole
// read fails. Keys a reader does not know and lines that are no key lines are passed over.
#pragma once

#include <cstdint>
#include <string>

#include "records/records.h"

// The records these sections write and read. Of the session, the sections use Metric, MJoule,
// AsFed and MilkZNRPTSwitch (set by the readers) and Name (an empty "RationName" reads as it).
struct ModelInputs {
    SessionInfo Session;
    ::UserParameters UserParameters{};
    ::MilkEfficiencySets MilkEfficiencySets;
    ::FarmInfo FarmInfo;
    ::Animal Animal{};
    ::Management Management{};
    ::Environment Environment{};
};

// Copies of the open session's records.
ModelInputs CurrentModelInputs();
// The open session's records become these (of CurrentSession only the four switches).
void CommitModelInputs(const ModelInputs& inputs);

void WriteUnitSection(const ModelInputs& inputs);
void WriteUserParametersSection(const ModelInputs& inputs);
void WriteFarmSection(const ModelInputs& inputs);
void WriteBovineSection(const ModelInputs& inputs);
void WriteManagementSection(const ModelInputs& inputs);
void WriteEnvironmentSection(const ModelInputs& inputs);
// All six, in file order.
void WriteModelInputSections(const ModelInputs& inputs);

void ReadUnitSection(ModelInputs& inputs);
void ReadUserParametersSection(ModelInputs& inputs);
void ReadFarmSection(ModelInputs& inputs);
void ReadBovineSection(ModelInputs& inputs);
void ReadManagementSection(ModelInputs& inputs);
void ReadEnvironmentSection(ModelInputs& inputs);
// The reader of a header line that is one of the six ("[Bovine]"...): reads the section and
// answers true; any other line answers false and reads nothing.
bool ReadModelInputSection(const std::string& header, ModelInputs& inputs);

// A document of its own: the version line, an empty line and the six sections, written whole into
// a file beside the target that then replaces it, so that a failed write leaves the old file as it
// was. Throws RunTimeError when it fails.
void WriteModelInputsFile(const std::string& path, const ModelInputs& inputs);
// Reads the version line (inputs.Session.Version takes it) and then every section of the six that
// the file holds, passing over every other line, into a copy of inputs that replaces inputs only
// when the whole file was read: 1. A file of a newer program that the user declines: 2. Any
// failure shows the box of a session that cannot be read and gives 2, inputs as they were.
int16_t ReadModelInputsFile(const std::string& path, ModelInputs& inputs);
// The same from the first line of the open g::DocStream.
int16_t ReadModelInputsDocument(ModelInputs& inputs);
