// The program's one run-time error: a number and a description, thrown where the platform would
// raise one (file, database, conversion, bounds) and shown as "number - description" by the two
// guards that show errors (platform/showing_errors.h, platform/qt/event_guard.h).
#pragma once

#include <stdexcept>
#include <string>

// Every run-time error number the program raises. The numbers are fixed: the dictionary's messages,
// the error boxes ("number - description") and the handlers that act on one cause (53 for a missing
// file, 3021 for no current record, ...) rely on them. Each has a plain description of its own in
// ErrorDescription; a raise may give a fuller one.
enum RunTimeErrorNumber : int {
    errInvalidProcedureCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscriptOutOfRange = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errDllLoad = 48,
    errBadFileNameOrNumber = 52,
    errFileNotFound = 53,
    errFileAlreadyOpen = 55,
    errDeviceIO = 57,
    errFileAlreadyExists = 58,
    errDiskFull = 61,
    errInputPastEndOfFile = 62,
    errPermissionDenied = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectNotSet = 91,
    errInvalidUseOfNull = 94,
    errNoSuchArrayElement = 340,
    errElementExists = 360,
    errCannotUnloadElement = 362,
    errDllEntryPoint = 453,
    errPrinter = 484,
    // The database engine's.
    errUpdateWithoutEdit = 3020,
    errNoCurrentRecord = 3021,
    errDuplicateOrConstraint = 3022,
    errDatabaseFileNotFound = 3024,
    errNoTransaction = 3034,
    errReadOnly = 3027,
    errDiskOrIo = 3043,
    errFileInUse = 3045,
    errCannotOpenFile = 3051,
    errUnknownColumn = 3061,
    errSyntax = 3075,
    errTableNotFound = 3078,
    errExtraText = 3142,
    errFieldNotUpdatable = 3164,
    errRecordDeleted = 3167,
    errDatabaseExists = 3204,
    errRecordsetInUse = 3211,
    errNotASelectQuery = 3219,
    errItemNotFound = 3265,
    errUnrecognisedFormat = 3343,
    errObjectClosed = 3420,
    errConversion = 3421,
};

// The standard description of a number ("Subscript out of range").
constexpr const char* ErrorDescription(RunTimeErrorNumber number) {
    switch (number) {
        case errInvalidProcedureCall:
            return "Invalid procedure call or argument";
        case errOverflow:
            return "Overflow";
        case errOutOfMemory:
            return "Out of memory";
        case errSubscriptOutOfRange:
            return "Subscript out of range";
        case errDivisionByZero:
            return "Division by zero";
        case errTypeMismatch:
            return "Type mismatch";
        case errDllLoad:
            return "The model library could not be loaded";
        case errBadFileNameOrNumber:
            return "Bad file name or number";
        case errFileNotFound:
            return "File not found";
        case errFileAlreadyOpen:
            return "File already open";
        case errDeviceIO:
            return "Device I/O error";
        case errFileAlreadyExists:
            return "File already exists";
        case errDiskFull:
            return "Disk full";
        case errInputPastEndOfFile:
            return "Input past end of file";
        case errPermissionDenied:
            return "Permission denied";
        case errPathFileAccess:
            return "Path/File access error";
        case errPathNotFound:
            return "Path not found";
        case errObjectNotSet:
            return "A window or service the program needs is not set up";
        case errNoSuchArrayElement:
            return "There is no such menu item";
        case errElementExists:
            return "The menu item is there already";
        case errCannotUnloadElement:
            return "A menu item of the window itself cannot be removed";
        case errInvalidUseOfNull:
            return "A field that holds no value was read as a value";
        case errDllEntryPoint:
            return "The model library has no such function";
        case errPrinter:
            return "Problem getting printer information from the system. Make sure the printer is set up "
                   "correctly.";
        case errUpdateWithoutEdit:
            return "A record was written, stored or its change dropped before it was opened for a change.";
        case errNoCurrentRecord:
            return "No current record.";
        case errDuplicateOrConstraint:
            return "The change would break a rule of the table.";
        case errNoTransaction:
            return "A group of changes to a database was ended without having been begun.";
        case errDatabaseFileNotFound:
            return "Could not find the database file.";
        case errReadOnly:
            return "Cannot update. Database or object is read-only.";
        case errDiskOrIo:
            return "Disk or network error.";
        case errFileInUse:
            return "The database is in use by another connection.";
        case errCannotOpenFile:
            return "Could not open the database file.";
        case errUnknownColumn:
            return "Unknown field in the query.";
        case errSyntax:
            return "Error in the query.";
        case errTableNotFound:
            return "Cannot find the table or query.";
        case errExtraText:
            return "Characters found after end of SQL statement.";
        case errFieldNotUpdatable:
            return "Field cannot be updated.";
        case errRecordDeleted:
            return "Record is deleted.";
        case errDatabaseExists:
            return "Database already exists.";
        case errRecordsetInUse:
            return "The shared recordset is still being read.";
        case errNotASelectQuery:
            return "Only a query that reads rows can be opened as a recordset.";
        case errItemNotFound:
            return "There is no field or table of that name or number.";
        case errUnrecognisedFormat:
            return "Unrecognized database format.";
        case errObjectClosed:
            return "The database or the records read from it are closed already.";
        case errConversion:
            return "Data type conversion error.";
    }
    return "An error in the program";
}

class RunTimeError : public std::runtime_error {
public:
    // The number with its standard description.
    explicit RunTimeError(RunTimeErrorNumber number) : RunTimeError(number, ErrorDescription(number)) {}
    // The number with a description that says more (the path, the field, the cause).
    RunTimeError(RunTimeErrorNumber number, const std::string& description)
        : std::runtime_error(description), Number(number), Description(description) {}

    // "number - description", as the error boxes show it.
    std::string Text() const { return std::to_string(Number) + " - " + Description; }

    RunTimeErrorNumber Number;
    std::string Description;
};

// A seam used before anything was installed in it.
[[noreturn]] inline void ObjectNotSet() {
    throw RunTimeError(errObjectNotSet);
}
