// Dates as the program keeps them: a number of days since 30 Dec 1899, the fraction the time of day,
// in local time.
#pragma once

#include <string>

// The present local date and time, to the second.
double Now();
// The local date and time of a moment given in seconds since 1 Jan 1970 UTC, to the second.
double DateOfUnixTime(long long seconds);

// The date number of a day of the Gregorian calendar (30 Dec 1899 is 0), and the day of a whole
// date number.
long long DayNumber(long long year, unsigned month, unsigned day);
void CalendarDay(long long dayNumber, long long& year, unsigned& month, unsigned& day);

// What the user's regional settings (LC_TIME of the locale the environment names) say about
// writing a date: the weekday names from Sunday, the month names from January, the short date
// pattern (strftime's %x) that gives the order of day, month and year, and the morning and
// afternoon marks.
struct RegionalDateNames {
    std::string Days[7];
    std::string Months[12];
    std::string DateOrder;
    std::string AM;
    std::string PM;
};

// The names of the user's locale; those of the C locale when the environment names none that the
// system has.
RegionalDateNames UserDateNames();

// The long date: the weekday, then day, month name and year in the order of the short date
// ("Monday, March 3, 2025"; "Monday, 3 March 2025" where the day comes first; "Monday, 2025 March
// 3" where the year does). A date number outside 1 Jan 100 to 31 Dec 9999 is error 6.
std::string LongDateText(double date, const RegionalDateNames& names);
// The medium time: hours and minutes on the 12-hour clock with the morning or afternoon mark,
// "AM" or "PM" where the locale has none ("02:15 PM"). Error 6 as for the long date.
std::string MediumTimeText(double date, const RegionalDateNames& names);

// The same with the user's names.
std::string LongDateText(double date);
std::string MediumTimeText(double date);
