// The program's one run-time error: a number and a description, thrown where the platform would
// raise one (file, database, conversion, bounds) and shown as "number - description" by the
// procedures that handle errors.
#pragma once

#include <stdexcept>
#include <string>

// Classic numbers for the classic cases.
enum RunTimeErrorNumber : int {
    errOverflow = 6,
    errSubscriptOutOfRange = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errBadFileNameOrNumber = 52,
    errFileNotFound = 53,
    errFileAlreadyOpen = 55,
    errFileAlreadyExists = 58,
    errPermissionDenied = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectNotSet = 91,
    errNoCurrentRecord = 3021,
};

class RunTimeError : public std::runtime_error {
public:
    RunTimeError(int number, const std::string& description)
        : std::runtime_error(description), Number(number), Description(description) {}

    // "number - description", as the error boxes show it.
    std::string Text() const { return std::to_string(Number) + " - " + Description; }

    int Number;
    std::string Description;
};

// A seam used before anything was installed in it.
[[noreturn]] inline void ObjectNotSet() {
    throw RunTimeError(errObjectNotSet, "Object variable or With block variable not set");
}
