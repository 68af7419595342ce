#include "platform/date_time.h"

#include <ctime>

namespace {

// Days from 1 Jan 1970 to a date of the Gregorian calendar, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

// 30 Dec 1899 counted from 1 Jan 1970.
constexpr long long kDateZero = -25569;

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
    const long long days =
        DayNumber(local.tm_year + 1900LL, unsigned(local.tm_mon + 1), unsigned(local.tm_mday));
    const int seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return double(days) + seconds / 86400.0;
}
