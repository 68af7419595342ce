// The regional long date and medium time: the order of day, month and year taken from the locale's
// short date, the 12-hour clock with the locale's marks, and the names read from the user's LC_TIME.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <limits>
#include <optional>
#include <string>

#include "platform/date_time.h"
#include "platform/run_time_error.h"

namespace {

// Sets LC_ALL for one test and puts the previous value back.
class LocaleScope {
public:
    // LC_ALL outranks LC_TIME and LANG, so it alone decides the names read during the test.
    explicit LocaleScope(const char* name) {
        // The value is copied, because the pointer from getenv may not survive the setenv that
        // follows.
        if (const char* old = getenv("LC_ALL")) saved_ = old;
        setenv("LC_ALL", name, 1);
    }
    ~LocaleScope() {
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

private:
    // Empty when LC_ALL was not set at all; the destructor then removes the variable instead of
    // leaving it set to an empty text.
    std::optional<std::string> saved_;
};

// Works on its own copy, so the names passed in keep their order for the other cases.
RegionalDateNames WithOrder(RegionalDateNames names, const std::string& order) {
    names.DateOrder = order;
    return names;
}

// Names as a German-speaking user's locale has them: day first, no morning and afternoon marks.
RegionalDateNames GermanNames() {
    RegionalDateNames names;
    const char* days[7] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    const char* months[12] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                              "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    // Days count from Sunday at 0 and months from January at 0, the same indexes that the C locale
    // test checks.
    for (int i = 0; i < 7; ++i) names.Days[i] = days[i];
    for (int i = 0; i < 12; ++i) names.Months[i] = months[i];
    names.DateOrder = "%d.%m.%Y";
    return names;
}

TEST(RegionalDates, TheCLocalesNamesComeFromTheUsersSettings) {
    // A locale that does not exist has to give the same English names as C.
    for (const char* name : {"C", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
        LocaleScope scope(name);
        const RegionalDateNames names = UserDateNames();
        EXPECT_EQ(names.Days[0], "Sunday") << name;
        EXPECT_EQ(names.Days[1], "Monday") << name;
        EXPECT_EQ(names.Months[2], "March") << name;
        EXPECT_EQ(names.DateOrder, "%m/%d/%y") << name;
        EXPECT_EQ(names.AM, "AM") << name;
        EXPECT_EQ(names.PM, "PM") << name;
        // Day 45719 is March 3, 2025, and the fraction 0.59375 of 24 hours is 14.25 hours, hence
        // 02:15 PM.
        EXPECT_EQ(LongDateText(45719.59375), "Monday, March 3, 2025") << name;
        EXPECT_EQ(MediumTimeText(45719.59375), "02:15 PM") << name;
    }
}

TEST(RegionalDates, TheLongDateFollowsTheOrderOfTheShortDate) {
    LocaleScope scope("C");
    const RegionalDateNames c = UserDateNames();
    // Day 0 is December 30, 1899. For -1.25 the whole part, -1, gives December 29, and the
    // fraction does not push it back another day. Only the order of the fields is taken from the
    // short date: its separators and numeric months do not show in the result, and an empty order
    // falls back to month first.
    const struct {
        RegionalDateNames names;
        double date;
        const char* text;
    } cases[] = {
        {c, 45719.59375, "Monday, March 3, 2025"},
        {c, 0, "Saturday, December 30, 1899"},
        {c, 1, "Sunday, December 31, 1899"},
        {c, -1.25, "Friday, December 29, 1899"},
        {c, 45351, "Thursday, February 29, 2024"},
        {WithOrder(c, "%d/%m/%Y"), 45719, "Monday, 3 March 2025"},
        {WithOrder(c, "%Y-%m-%d"), 45719, "Monday, 2025 March 3"},
        {WithOrder(c, "%e %B %Ey"), 45719, "Monday, 3 March 2025"},
        {WithOrder(c, ""), 45719, "Monday, March 3, 2025"},
        {GermanNames(), 45719.5, "Montag, 3 März 2025"},
    };
    for (const auto& k : cases) EXPECT_EQ(LongDateText(k.date, k.names), k.text) << k.date;
}

TEST(RegionalDates, TheMediumTimeIsOnTheTwelveHourClock) {
    LocaleScope scope("C");
    const RegionalDateNames c = UserDateNames();
    const RegionalDateNames german = GermanNames();
    // Hours 0 and 12 both show as 12. Seconds are dropped, not rounded to a minute: 23:59:30 stays
    // 11:59 PM. A negative date takes its time from the size of the fraction, so -1.25 is 06:00
    // AM.
    const struct {
        const RegionalDateNames& names;
        double date;
        const char* text;
    } cases[] = {
        {c, 45719.0, "12:00 AM"},
        {c, 45719.0 + 1 / 24.0, "01:00 AM"},
        {c, 45719.5, "12:00 PM"},
        {c, 45719.59375, "02:15 PM"},
        {c, 45719.0 + (23 * 3600 + 59 * 60 + 30) / 86400.0, "11:59 PM"},
        {c, -1.25, "06:00 AM"},
        {german, 45719.75, "06:00 PM"},
    };
    for (const auto& k : cases) EXPECT_EQ(MediumTimeText(k.date, k.names), k.text) << k.date;

    // Half a second before midnight is the next day's first second.
    const double late = 45719.0 + 86399.6 / 86400.0;
    // 86399.6 seconds round to 86400, a full day, so the date has to move on together with the
    // time; otherwise the two texts would disagree by a day.
    EXPECT_EQ(LongDateText(late, c), "Tuesday, March 4, 2025");
    EXPECT_EQ(MediumTimeText(late, c), "12:00 AM");
}

TEST(RegionalDates, ADateOutsideTheCalendarIsAnOverflow) {
    const RegionalDateNames names = GermanNames();
    // The first two values lie one day outside either end of the range. NaN is included because it
    // compares false with both limits.
    for (double date : {-657435.0, 2958466.0, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        // Reset for each date, so a call that does not throw leaves 0 and fails the check below.
        int number = 0;
        try {
            LongDateText(date, names);
        } catch (const RunTimeError& error) {
            number = error.Number;
        }
        EXPECT_EQ(number, errOverflow) << date;
        EXPECT_THROW(MediumTimeText(date, names), RunTimeError) << date;
    }
    // The first and last valid days; the year 100 is written without padding.
    EXPECT_EQ(LongDateText(-657434, names), "Freitag, 1 Januar 100");
    EXPECT_EQ(LongDateText(2958465, names), "Freitag, 31 Dezember 9999");
}

}  // namespace
