// Dates as the program keeps them: a number of days since 30 Dec 1899, the fraction the time of day,
// in local time.
#pragma once

// The present local date and time, to the second.
double Now();
// The local date and time of a moment given in seconds since 1 Jan 1970 UTC, to the second.
double DateOfUnixTime(long long seconds);

// The date number of a day of the Gregorian calendar (30 Dec 1899 is 0), and the day of a whole
// date number.
long long DayNumber(long long year, unsigned month, unsigned day);
void CalendarDay(long long dayNumber, long long& year, unsigned& month, unsigned& day);
