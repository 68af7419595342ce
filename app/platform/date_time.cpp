/*
 * Converts between date numbers, calendar days and text. The two civil-day functions count from 1
 * Jan 1970, and DayNumber and CalendarDay shift that count by kDateZero. Both text functions go
 * through SplitDate, which checks the range and rounds to whole seconds, and take their words from
 * a RegionalDateNames. The overloads without names read the user's locale anew on each call.
 */
#include "platform/date_time.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/run_time_error.h"

namespace {

// Days from 1 Jan 1970 to a date of the Gregorian calendar, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the end; January and February belong to
    // the year before.
    y -= m <= 2;
    // Rounds down for negative years too, so the year within the 400-year era stays 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 3 March 2025 gives doy 2, doe 9133 and, in era 5, the result 20150.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that the division by 365 does not run into the
    // next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

// 30 Dec 1899 counted from 1 Jan 1970.
constexpr long long kDateZero = -25569;

// The date numbers of 1 Jan 100 and 31 Dec 9999.
constexpr double kFirstDate = -657434;
// Just under midnight: the largest accepted fraction rounds to 86399 seconds, so the carry in
// SplitDate cannot pass 31 Dec 9999.
constexpr double kLastDate = 2958465.99999;

// A date number as its day and the seconds into that day: the fraction is the time of day also
// before day 0, so -1.25 is 29 Dec 1899 at 6 o'clock.
struct DayAndTime {
    long long year = 0;
    unsigned month = 1, day = 1;
    int weekday = 0;  // 0 Sunday
    int seconds = 0;
};

DayAndTime SplitDate(double date) {
    // The negated test also refuses a NaN, for which both comparisons are false.
    if (!(date >= kFirstDate && date <= kLastDate)) throw RunTimeError(errOverflow, "Overflow");
    const double whole = std::trunc(date);
    long long days = static_cast<long long>(whole);
    long long seconds = std::llround(std::fabs(date - whole) * 86400.0);
    // A time within half a second of midnight rounds to 86400 and moves to the next day, as a
    // fraction of 0.999999 does with its 86399.91 seconds.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    DayAndTime split;
    CivilFromDays(days + kDateZero, split.year, split.month, split.day);
    split.weekday = static_cast<int>(((days % 7) + 7 + 6) % 7);  // day 0 was a Saturday
    split.seconds = static_cast<int>(seconds);
    return split;
}

// Returns a copy, since the text belongs to the locale, which UserDateNames frees before it
// returns.
std::string Item(locale_t loc, nl_item item) {
    const char* value = nl_langinfo_l(item, loc);
    return value ? value : "";
}

// Where the short date pattern puts the day, the month and the year (npos when it has none).
std::size_t FieldAt(const std::string& pattern, const char* conversions) {
    std::size_t at = std::string::npos;
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        // %Ey, %Od and the like carry a modifier before the conversion.
        std::size_t c = i + 1;
        if ((pattern[c] == 'E' || pattern[c] == 'O') && c + 1 < pattern.size()) ++c;
        for (const char* k = conversions; *k; ++k)
            if (pattern[c] == *k && i < at) at = i;
        // Goes on after the conversion character, so the second sign of "%%" does not start a
        // conversion of its own.
        i = c;
    }
    return at;
}

}  // namespace

long long DayNumber(long long year, unsigned month, unsigned day) {
    return DaysFromCivil(year, month, day) - kDateZero;
}

void CalendarDay(long long dayNumber, long long& year, unsigned& month, unsigned& day) {
    CivilFromDays(dayNumber + kDateZero, year, month, day);
}

double Now() {
    return DateOfUnixTime(static_cast<long long>(std::time(nullptr)));
}

double DateOfUnixTime(long long unixSeconds) {
    const std::time_t moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&moment, &local);
    // Built from the local calendar fields; unixSeconds / 86400 would give the UTC day.
    const long long days =
        DayNumber(local.tm_year + 1900LL, unsigned(local.tm_mon + 1), unsigned(local.tm_mday));
    const int seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return double(days) + seconds / 86400.0;
}

RegionalDateNames UserDateNames() {
    locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) loc = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    RegionalDateNames names;
    if (loc == static_cast<locale_t>(0)) return names;
    static const nl_item days[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
    static const nl_item months[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                       MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    for (int i = 0; i < 7; ++i) names.Days[i] = Item(loc, days[i]);
    for (int i = 0; i < 12; ++i) names.Months[i] = Item(loc, months[i]);
    names.DateOrder = Item(loc, D_FMT);
    names.AM = Item(loc, AM_STR);
    names.PM = Item(loc, PM_STR);
    freelocale(loc);
    return names;
}

std::string LongDateText(double date, const RegionalDateNames& names) {
    const DayAndTime d = SplitDate(date);
    const std::string day = std::to_string(d.day);
    const std::string& month = names.Months[d.month - 1];
    const std::string year = std::to_string(d.year);
    const std::size_t dayAt = FieldAt(names.DateOrder, "de");
    const std::size_t monthAt = FieldAt(names.DateOrder, "mbBh");
    const std::size_t yearAt = FieldAt(names.DateOrder, "yYCG");
    std::string text = names.Days[d.weekday] + ", ";
    // A missing field is at npos, the highest value, and so sorts last. "%m/%d/%y" puts month, day
    // and year at 0, 3 and 6 and takes the last branch.
    if (yearAt < dayAt && yearAt < monthAt)
        text += year + " " + month + " " + day;
    else if (dayAt < monthAt)
        text += day + " " + month + " " + year;
    else
        text += month + " " + day + ", " + year;
    return text;
}

std::string MediumTimeText(double date, const RegionalDateNames& names) {
    const DayAndTime d = SplitDate(date);
    const int hour = d.seconds / 3600;
    // Seconds are cut off, not rounded: 0.59375 is 51300 seconds, hour 14 and minute 15, written
    // as 02:15.
    const int minute = d.seconds / 60 % 60;
    const bool afternoon = hour >= 12;
    const int onTheClock = hour % 12 == 0 ? 12 : hour % 12;
    std::string mark = afternoon ? names.PM : names.AM;
    if (mark.empty()) mark = afternoon ? "PM" : "AM";
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", onTheClock, minute);
    return std::string(text) + " " + mark;
}

std::string LongDateText(double date) {
    return LongDateText(date, UserDateNames());
}

std::string MediumTimeText(double date) {
    return MediumTimeText(date, UserDateNames());
}
