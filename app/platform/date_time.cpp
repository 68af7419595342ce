#include "platform/date_time.h"

#include <ctime>

namespace {

// Days from 1 Jan 1970 to a date of the Gregorian calendar.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// 30 Dec 1899 counted from 1 Jan 1970.
constexpr long long kDateZero = -25569;

}  // namespace

double Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const long long days =
        DaysFromCivil(local.tm_year + 1900LL, unsigned(local.tm_mon + 1), unsigned(local.tm_mday));
    const int seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return double(days - kDateZero) + seconds / 86400.0;
}
