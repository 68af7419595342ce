// Dates as the program keeps them: a number of days since 30 Dec 1899, the fraction the time of day,
// in local time.
#pragma once

// The present local date and time, to the second.
double Now();
