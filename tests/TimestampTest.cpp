/*
 * Checks the date and time arithmetic, text parsing and formatting of Timestamp against fixed
 * expected values, in time zones chosen through the TZ environment variable. A timestamp here is a
 * count of 100 ns ticks from 0001-01-01 plus a kind tag, and the ticks hold the wall clock rather
 * than the instant. Results for Local values, and UTC conversions of Unspecified ones, therefore
 * depend on the process zone, so a test that needs a certain zone sets it before it parses or
 * converts. The fixture restores TZ and the device clock after each test, since both are shared by
 * the whole process.
 */
#include "Scripts/Timestamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// 2026-12-18T08:40:06Z, a Friday.
constexpr int64_t kSampleUnixSeconds = 1'797'583'206;

// Switches the process zone for one test and puts the old TZ back afterwards.
class TimestampTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because a later setenv may invalidate the pointer that
        // getenv returned.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    }

    void TearDown() override {
        // The override is static state, so a pinned clock left behind would reach the next test in
        // the same process.
        Timestamp::SetDeviceClockOverride(std::nullopt);
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library caches the zone rules, and localtime_r is not required to reread TZ, so
        // the restored value needs an explicit tzset to take effect.
        tzset();
    }

    // Returns false when the zone data is missing, so the caller can skip.
    // The probe asks libc directly: a wrong answer here is the machine's, not ours.
    static bool UseZone(const char* zone, long expectedWinterOffset) {
        // Changes the zone for the whole process, even when the result is false; TearDown is what
        // undoes it. An unknown zone name usually makes libc fall back to UTC without an error, so
        // the offset on the sample date is compared as well. For Asia/Shanghai a fallback would
        // give 0 instead of 28800.
        setenv("TZ", zone, 1);
        tzset();
        std::time_t t = kSampleUnixSeconds;
        std::tm tm{};
        return localtime_r(&t, &tm) != nullptr && tm.tm_gmtoff == expectedWinterOffset;
    }

private:
    // Empty when TZ was not set at all. That differs from a TZ set to an empty string: unset means
    // the system's default zone, so TearDown must call unsetenv instead of writing an empty value.
    std::optional<std::string> savedTz_;
};

// This has to be a macro, because GTEST_SKIP returns from the function it is expanded in, and that
// must be the test body. The do/while wrapper makes it a single statement. Tests that loop over
// zones use ADD_FAILURE and continue instead, so one absent zone does not end the remaining cases.
#define USE_ZONE(zone, offset)                                                          \
    do {                                                                                \
        if (!UseZone(zone, offset)) GTEST_SKIP() << "zone data missing for " << zone; \
    } while (0)

// Pairs a TZ value with the offset that UseZone expects to see for it.
struct ZoneCase {
    const char* zone;
    long decemberOffset;  // seconds east of UTC on 2026-12-18
};

// AcceptedTextForms picks entries 2 and 3 by index, so keep the order or adjust that test. UTC0 is
// a POSIX rule string and needs no zone database; the other entries are looked up by name. The
// half-hour zones catch code that handles whole hours only, and St. John's also checks that the
// minutes share the negative sign.
const ZoneCase kZones[] = {
    {"UTC0", 0},
    {"Asia/Shanghai", 8 * 3600},
    {"America/New_York", -5 * 3600},
    {"Asia/Kolkata", 5 * 3600 + 1800},
    {"Pacific/Kiritimati", 14 * 3600},
    {"America/St_Johns", -(3 * 3600 + 1800)},
};

// A failed parse is recorded with the parser's message, and the test then goes on with a zero
// timestamp. EXPECT is used because the ASSERT macros need a function that returns void.
Timestamp MustParse(const std::string& text) {
    std::string error;
    const std::optional<Timestamp> t = Timestamp::Parse(text, &error);
    EXPECT_TRUE(t.has_value()) << text << ": " << error;
    return t.value_or(Timestamp());
}

TEST_F(TimestampTest, ZeroTimestampTextAndRoundTrip) {
    const Timestamp zero;
    EXPECT_EQ(zero.ticks(), 0);
    EXPECT_EQ(zero.kind(), TimeZoneKind::Unspecified);
    EXPECT_EQ(zero.ToIsoString(), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(zero.ToDefaultString(), "01/01/0001 00:00:00");

    // Text without a zone suffix must come back as Unspecified, so both the ticks and the tag
    // survive the round trip.
    const Timestamp back = MustParse(zero.ToIsoString());
    EXPECT_EQ(back.ticks(), 0);
    EXPECT_EQ(back.kind(), TimeZoneKind::Unspecified);
}

// Tick counts come from an independent proleptic Gregorian ordinal count.
TEST_F(TimestampTest, CalendarFieldsMatchKnownTicks) {
    struct Case {
        int year, month, day;
        int64_t ticks;
        int dayOfWeek;
    };
    // Each day is 864,000,000,000 ticks. 0001-03-01 is 31 + 28 = 59 days after the start, and 59
    // times that gives 50,976,000,000,000. Day 0 is a Monday, numbered 1, so day 59 is (59 + 1) %
    // 7 = 4, a Thursday. The rows for 1600, 1900 and 2000 cover the century rule: 1900 has no 29
    // February, the other two do.
    const Case cases[] = {
        {1, 1, 1, 0, 1},
        {1, 3, 1, 50'976'000'000'000, 4},
        {1600, 2, 29, 504'645'984'000'000'000, 2},
        {1900, 3, 1, 599'317'056'000'000'000, 4},
        {1970, 1, 1, 621'355'968'000'000'000, 4},
        {2000, 2, 29, 630'873'792'000'000'000, 2},
        {2026, 12, 18, 639'331'488'000'000'000, 5},
        {9999, 12, 31, 3'155'378'112'000'000'000, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const Timestamp t(c.year, c.month, c.day, 0, 0, 0);
        EXPECT_EQ(t.ticks(), c.ticks);
        EXPECT_EQ(t.dayOfWeek(), c.dayOfWeek);
        // The reverse direction has its own check, since splitting ticks into year, month and day
        // is a different calculation from building them.
        const Timestamp fromTicks(c.ticks);
        EXPECT_EQ(fromTicks.year(), c.year);
        EXPECT_EQ(fromTicks.month(), c.month);
        EXPECT_EQ(fromTicks.day(), c.day);
    }
}

TEST_F(TimestampTest, UtcIsoText) {
    const Timestamp t(2026, 12, 18, 8, 40, 6, TimeZoneKind::Utc);
    EXPECT_EQ(t.ToIsoString(), "2026-12-18T08:40:06.0000000Z");
    EXPECT_EQ(t.ToDefaultString(), "12/18/2026 08:40:06");
    // Unix seconds become ticks by scaling and then adding the tick count of 1970-01-01, the same
    // number as in the calendar table above.
    EXPECT_EQ(t.ticks(), (kSampleUnixSeconds * Timestamp::kTicksPerSecond) + 621'355'968'000'000'000);
    // The amount is 1,234,567 ticks, which fills all seven fraction digits and so shows that none
    // is lost.
    EXPECT_EQ(t.AddSeconds(0.1234567).ToIsoString(), "2026-12-18T08:40:06.1234567Z");
    EXPECT_EQ(Timestamp(Timestamp::kMaxTicks, TimeZoneKind::Utc).ToIsoString(), "9999-12-31T23:59:59.9999999Z");
}

// A UTC instant seen in each zone, including both sides of DST changes.
TEST_F(TimestampTest, LocalIsoTextCarriesOffsetInForce) {
    struct Case {
        const char* zone;
        long decemberOffset;
        const char* utc;
        const char* local;
    };
    // New York goes from 01:59:59 -05:00 straight to 03:00:00 -04:00 at 07:00Z on 8 March. On 1
    // November it falls back at 06:00Z, so the wall times from 01:00 to 01:59:59 occur twice. The
    // rows stop at 05:59:59Z and resume at 07:00Z, because a wall clock from the second pass would
    // be read as the first one and would not convert back to its own instant.
    const Case cases[] = {
        {"UTC0", 0, "2026-12-18T08:40:06Z", "2026-12-18T08:40:06.0000000+00:00"},
        {"Asia/Shanghai", 28800, "2026-12-18T08:40:06Z", "2026-12-18T16:40:06.0000000+08:00"},
        {"Asia/Shanghai", 28800, "2026-12-31T16:00:00Z", "2027-01-01T00:00:00.0000000+08:00"},
        {"America/New_York", -18000, "2026-01-15T12:00:00Z", "2026-01-15T07:00:00.0000000-05:00"},
        {"America/New_York", -18000, "2026-07-15T12:00:00Z", "2026-07-15T08:00:00.0000000-04:00"},
        {"America/New_York", -18000, "2026-03-08T06:59:59Z", "2026-03-08T01:59:59.0000000-05:00"},
        {"America/New_York", -18000, "2026-03-08T07:00:00Z", "2026-03-08T03:00:00.0000000-04:00"},
        {"America/New_York", -18000, "2026-11-01T05:59:59Z", "2026-11-01T01:59:59.0000000-04:00"},
        {"America/New_York", -18000, "2026-11-01T07:00:00Z", "2026-11-01T02:00:00.0000000-05:00"},
        {"Asia/Kolkata", 19800, "2026-12-18T08:40:06Z", "2026-12-18T14:10:06.0000000+05:30"},
        {"Pacific/Kiritimati", 50400, "2026-12-18T10:00:00Z", "2026-12-19T00:00:00.0000000+14:00"},
        {"America/St_Johns", -12600, "2026-12-18T08:40:06Z", "2026-12-18T05:10:06.0000000-03:30"},
        {"America/St_Johns", -12600, "2026-07-15T12:00:00Z", "2026-07-15T09:30:00.0000000-02:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zone << " " << c.utc);
        if (!UseZone(c.zone, c.decemberOffset)) {
            ADD_FAILURE() << "zone data missing for " << c.zone;
            continue;
        }
        // A text ending in Z does not give a Utc value: parsing converts it to the device's wall
        // clock and tags it Local. The zone must therefore be in place before this call.
        const Timestamp local = MustParse(c.utc);
        EXPECT_EQ(local.kind(), TimeZoneKind::Local);
        EXPECT_EQ(local.ToIsoString(), c.local);

        const Timestamp utc = local.ToUniversalTime();
        EXPECT_EQ(utc.kind(), TimeZoneKind::Utc);
        EXPECT_EQ(utc.ToIsoString(), MustParse(c.utc).ToUniversalTime().ToIsoString());
        // The first 19 characters run up to the seconds. The table's text has no fraction while
        // the output has seven digits, so only that part can be compared.
        EXPECT_EQ(utc.ToIsoString().substr(0, 19), std::string(c.utc).substr(0, 19));

        // The offset text reads back as the same instant.
        EXPECT_EQ(MustParse(c.local).ticks(), local.ticks());
    }
}

TEST_F(TimestampTest, HttpDateGivesLocalWallClockOfGmtInstant) {
    // These are the three date forms of HTTP. The second has a two-digit year, and the third names
    // no zone but still counts as GMT.
    const char* forms[] = {
        "Fri, 18 Dec 2026 08:40:06 GMT",
        "Friday, 18-Dec-26 08:40:06 GMT",
        "Fri Dec 18 08:40:06 2026",
    };
    for (const ZoneCase& z : kZones) {
        if (!UseZone(z.zone, z.decemberOffset)) {
            ADD_FAILURE() << "zone data missing for " << z.zone;
            continue;
        }
        // Shifting the GMT fields by the zone offset gives the wall clock to expect, without using
        // the parser's own conversion. For Asia/Kolkata, 08:40:06 plus 19,800 seconds is 14:10:06.
        const Timestamp expectedWall = Timestamp(2026, 12, 18, 8, 40, 6).AddSeconds(static_cast<double>(z.decemberOffset));
        for (const char* form : forms) {
            SCOPED_TRACE(::testing::Message() << z.zone << " " << form);
            const Timestamp t = MustParse(form);
            EXPECT_EQ(t.kind(), TimeZoneKind::Local);
            EXPECT_EQ(t.ticks(), expectedWall.ticks());
            EXPECT_EQ(t.ToUniversalTime().ToIsoString(), "2026-12-18T08:40:06.0000000Z");
        }
    }
}

// The text without a zone is a wall clock; the device zone must not touch it.
TEST_F(TimestampTest, AcceptedTextForms) {
    struct Case {
        const char* text;
        TimeZoneKind kind;
        const char* iso;  // of the value itself if Unspecified, of ToUniversalTime otherwise
    };
    // Fraction digits past the seventh are cut, not rounded: .123456789 stays .1234567, where
    // rounding would give .1234568. Missing seconds or a missing time count as zero, and
    // surrounding whitespace is ignored. A numeric offset may omit its colon, and HTTP names match
    // in either case. The form without a comma pads a one-digit day with a second space, and the
    // two-digit year 94 means 1994.
    const Case cases[] = {
        {"2026-12-18T08:40:06", TimeZoneKind::Unspecified, "2026-12-18T08:40:06.0000000"},
        {"2026-12-18T08:40:06.5", TimeZoneKind::Unspecified, "2026-12-18T08:40:06.5000000"},
        {"2026-12-18T08:40:06.1234567", TimeZoneKind::Unspecified, "2026-12-18T08:40:06.1234567"},
        {"2026-12-18T08:40:06.123456789", TimeZoneKind::Unspecified, "2026-12-18T08:40:06.1234567"},
        {"2026-12-18T08:40", TimeZoneKind::Unspecified, "2026-12-18T08:40:00.0000000"},
        {"2026-12-18 08:40:06", TimeZoneKind::Unspecified, "2026-12-18T08:40:06.0000000"},
        {"2026-12-18", TimeZoneKind::Unspecified, "2026-12-18T00:00:00.0000000"},
        {"  2026-12-18T08:40:06\r\n", TimeZoneKind::Unspecified, "2026-12-18T08:40:06.0000000"},
        {"2024-02-29T00:00:00", TimeZoneKind::Unspecified, "2024-02-29T00:00:00.0000000"},
        {"2000-02-29T00:00:00", TimeZoneKind::Unspecified, "2000-02-29T00:00:00.0000000"},
        {"9999-12-31T23:59:59.9999999", TimeZoneKind::Unspecified, "9999-12-31T23:59:59.9999999"},
        {"2026-12-18T08:40:06Z", TimeZoneKind::Local, "2026-12-18T08:40:06.0000000Z"},
        {"2026-12-18T08:40:06.25Z", TimeZoneKind::Local, "2026-12-18T08:40:06.2500000Z"},
        {"2026-12-18T16:40:06+08:00", TimeZoneKind::Local, "2026-12-18T08:40:06.0000000Z"},
        {"2026-12-18T14:10:06+0530", TimeZoneKind::Local, "2026-12-18T08:40:06.0000000Z"},
        {"2026-12-18T05:10:06-03:30", TimeZoneKind::Local, "2026-12-18T08:40:06.0000000Z"},
        {"2026-12-18T05:10:06-0330", TimeZoneKind::Local, "2026-12-18T08:40:06.0000000Z"},
        {"fri, 18 dec 2026 08:40:06 utc", TimeZoneKind::Local, "2026-12-18T08:40:06.0000000Z"},
        {"Fri Dec  4 08:40:06 2026", TimeZoneKind::Local, "2026-12-04T08:40:06.0000000Z"},
        {"Sunday, 06-Nov-94 08:49:37 GMT", TimeZoneKind::Local, "1994-11-06T08:49:37.0000000Z"},
    };
    // One zone west of UTC and one east of it: the same expected texts must hold in both.
    for (const ZoneCase& z : {kZones[2], kZones[3]}) {
        if (!UseZone(z.zone, z.decemberOffset)) {
            ADD_FAILURE() << "zone data missing for " << z.zone;
            continue;
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << z.zone << " \"" << c.text << "\"");
            const Timestamp t = MustParse(c.text);
            EXPECT_EQ(t.kind(), c.kind);
            // The text of a Local value differs between the two zones, so such values are compared
            // in UTC.
            const Timestamp shown = c.kind == TimeZoneKind::Unspecified ? t : t.ToUniversalTime();
            EXPECT_EQ(shown.ToIsoString(), c.iso);
        }
    }
}

TEST_F(TimestampTest, InvalidTextsAreRejectedWithMessage) {
    // Several entries look valid at first sight. 18 December 2026 is a Friday, so the text with
    // Sat contradicts itself. The first and last days with an offset are well formed, but their
    // UTC instants fall an hour before year 1 or after the end of year 9999. A seconds value of 60
    // is refused, so leap seconds are not accepted. The comma form needs its GMT or UTC, whereas
    // the form without a comma must not have one.
    const char* cases[] = {
        "",
        "   ",
        "garbage",
        "2026",
        "2026-12-1",
        "10000-01-01",
        "-2026-12-18",
        "0000-01-01T00:00:00",
        "2026-00-10",
        "2026-13-01",
        "2026-02-30",
        "2025-02-29",
        "1900-02-29",
        "2026-04-31",
        "2026-12-00",
        "2026-12-18T24:00:00",
        "2026-12-18T08:60:00",
        "2026-12-18T08:40:60",
        "2026-12-18T8:40:06",
        "2026-12-18T08:40:06.",
        "2026-12-18T08:40:06Zjunk",
        "2026-12-18T08:40:06 junk",
        "2026-12-18T08:40:06+25:00",
        "2026-12-18T08:40:06+05:60",
        "2026-12-18T08:40:06+5",
        "2026-12-18X08:40:06",
        "0001-01-01T00:00:00+01:00",
        "9999-12-31T23:59:59-01:00",
        "Fri, 32 Dec 2026 08:40:06 GMT",
        "Fri, 18 Foo 2026 08:40:06 GMT",
        "Fri, 18 Dec 2026 08:40:06 PST",
        "Fri, 18 Dec 2026 08:40:06",
        "Sat, 18 Dec 2026 08:40:06 GMT",
        "Fri, 18 Dec 2026 08:40:06 GMT extra",
        "Fri, 18 Dec 2026 25:40:06 GMT",
        "Fri Dec 18 08:40:06",
        "Fri Dec 18 08:40:06 2026 GMT",
        "Fr, 18 Dec 2026 08:40:06 GMT",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << text << "\"");
        std::string error;
        EXPECT_FALSE(Timestamp::Parse(text, &error).has_value());
        EXPECT_FALSE(error.empty());
        // The error argument is optional, and leaving it out must not change the verdict.
        EXPECT_FALSE(Timestamp::Parse(text).has_value());
    }
}

TEST_F(TimestampTest, ToUniversalTime) {
    USE_ZONE("Asia/Shanghai", 28800);
    const Timestamp utc(2026, 12, 18, 8, 40, 6, TimeZoneKind::Utc);
    EXPECT_EQ(utc.ToUniversalTime().ticks(), utc.ticks());
    EXPECT_EQ(utc.ToUniversalTime().kind(), TimeZoneKind::Utc);

    // Unspecified is read as device-local wall clock.
    const Timestamp wall(2026, 12, 18, 16, 40, 6);
    EXPECT_EQ(wall.ToUniversalTime().ToIsoString(), "2026-12-18T08:40:06.0000000Z");

    // Before the zero timestamp once the offset is taken off.
    for (TimeZoneKind kind : {TimeZoneKind::Local, TimeZoneKind::Unspecified}) {
        // The zone is about eight hours ahead, so 03:00 on the first day would land some five
        // hours below zero. The result stops at 0 and is still tagged Utc.
        const Timestamp early(1, 1, 1, 3, 0, 0, kind);
        EXPECT_EQ(early.ToUniversalTime().ticks(), 0);
        EXPECT_EQ(early.ToUniversalTime().kind(), TimeZoneKind::Utc);
    }
}

// Wall times that occur twice or never take the offset in force before the change.
TEST_F(TimestampTest, ToUniversalTimeAroundDstChanges) {
    USE_ZONE("America/New_York", -18000);
    // At 02:30 on 8 March the old offset of -05:00 applies, giving 07:30Z, an instant that clocks
    // there show as 03:30. At 01:30 on 1 November the summer offset of -04:00 still applies,
    // giving 05:30Z, the first of the two passes.
    const struct {
        const char* wall;
        const char* utc;
    } cases[] = {
        {"2026-03-08T01:59:59", "2026-03-08T06:59:59.0000000Z"},
        {"2026-03-08T02:30:00", "2026-03-08T07:30:00.0000000Z"},  // skipped hour
        {"2026-03-08T03:00:00", "2026-03-08T07:00:00.0000000Z"},
        {"2026-11-01T00:59:59", "2026-11-01T04:59:59.0000000Z"},
        {"2026-11-01T01:30:00", "2026-11-01T05:30:00.0000000Z"},  // repeated hour
        {"2026-11-01T02:00:00", "2026-11-01T07:00:00.0000000Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wall);
        EXPECT_EQ(MustParse(c.wall).ToUniversalTime().ToIsoString(), c.utc);
    }
}

TEST_F(TimestampTest, DateKeepsDayAndTag) {
    // This is the last tick of the day, so any rounding in Date would move it to the 19th.
    const Timestamp t = Timestamp(2026, 12, 18, 23, 59, 59, TimeZoneKind::Local).AddSeconds(0.9999999);
    const Timestamp d = t.Date();
    EXPECT_EQ(d.kind(), TimeZoneKind::Local);
    EXPECT_EQ(d.ticks(), Timestamp(2026, 12, 18, 0, 0, 0).ticks());
    EXPECT_EQ(Timestamp().Date().ticks(), 0);
    EXPECT_EQ(Timestamp(Timestamp::kMaxTicks).Date().ticks(), Timestamp(9999, 12, 31, 0, 0, 0).ticks());
}

TEST_F(TimestampTest, AddMovesWallClock) {
    // Local wall clocks move by the amount asked even across a DST change.
    USE_ZONE("America/New_York", -18000);
    struct Case {
        Timestamp start;
        double hours;
        const char* iso;
    };
    // The February rows differ because 2028 is a leap year and 2100 is not. In the Local row
    // midnight plus 8 hours reads 08:00 although only seven hours really pass that night, and the
    // printed offset is the one valid at the new time, -04:00.
    const Case cases[] = {
        {Timestamp(2026, 12, 18, 20, 0, 0, TimeZoneKind::Utc), 8, "2026-12-19T04:00:00.0000000Z"},
        {Timestamp(2026, 12, 31, 20, 0, 0, TimeZoneKind::Utc), 8, "2027-01-01T04:00:00.0000000Z"},
        {Timestamp(2028, 2, 28, 18, 0, 0), 8, "2028-02-29T02:00:00.0000000"},
        {Timestamp(2100, 2, 28, 18, 0, 0), 8, "2100-03-01T02:00:00.0000000"},
        {Timestamp(2027, 1, 1, 4, 0, 0, TimeZoneKind::Utc), -8, "2026-12-31T20:00:00.0000000Z"},
        {Timestamp(2026, 3, 8, 0, 0, 0, TimeZoneKind::Local), 8, "2026-03-08T08:00:00.0000000-04:00"},
        {Timestamp(2026, 12, 18, 8, 40, 6, TimeZoneKind::Utc), 0.5, "2026-12-18T09:10:06.0000000Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iso);
        const Timestamp moved = c.start.AddHours(c.hours);
        EXPECT_EQ(moved.ToIsoString(), c.iso);
        EXPECT_EQ(moved.kind(), c.start.kind());
    }

    const Timestamp base(2026, 12, 18, 8, 40, 6);
    // Amounts are rounded to the nearest tick: 2.4 ticks become 2 and 2.6 become 3. The negative
    // case gives -3, where plain truncation would give -2.
    EXPECT_EQ(base.AddSeconds(2.4e-7).ticks() - base.ticks(), 2);
    EXPECT_EQ(base.AddSeconds(2.6e-7).ticks() - base.ticks(), 3);
    EXPECT_EQ(base.AddSeconds(-2.6e-7).ticks() - base.ticks(), -3);

    // Out-of-range amounts stop at the ends instead of wrapping.
    EXPECT_EQ(base.AddHours(1e9).ticks(), Timestamp::kMaxTicks);
    // A billion hours is 3.6e19 ticks, more than an int64_t can hold, so the limit has to be
    // applied before the amount is converted to an integer.
    EXPECT_EQ(base.AddHours(-1e9).ticks(), 0);
    EXPECT_EQ(base.AddSeconds(std::numeric_limits<double>::infinity()).ticks(), Timestamp::kMaxTicks);
    // NaN compares false with every bound, so a range check alone would not catch it; such an
    // amount leaves the value unchanged.
    EXPECT_EQ(base.AddSeconds(std::numeric_limits<double>::quiet_NaN()).ticks(), base.ticks());
}

TEST_F(TimestampTest, ComparisonIgnoresTags) {
    USE_ZONE("Asia/Shanghai", 28800);
    // 08:00Z is 16:00 here, yet as wall clocks 08:00 is earlier than 09:00.
    const Timestamp utc(2026, 12, 18, 8, 0, 0, TimeZoneKind::Utc);
    const Timestamp local(2026, 12, 18, 9, 0, 0, TimeZoneKind::Local);
    EXPECT_TRUE(local.LaterThan(utc));
    EXPECT_FALSE(utc.LaterThan(local));
    EXPECT_TRUE(utc < local);

    // Three values with the same ticks and different tags count as equal, so neither is later than
    // the other, although in this zone the Utc one is a different instant.
    const Timestamp sameWallLocal(utc.ticks(), TimeZoneKind::Local);
    const Timestamp sameWallUnspecified(utc.ticks());
    EXPECT_FALSE(utc.LaterThan(sameWallLocal));
    EXPECT_FALSE(sameWallLocal.LaterThan(utc));
    EXPECT_TRUE(utc == sameWallLocal);
    EXPECT_TRUE(sameWallUnspecified == sameWallLocal);
}

TEST_F(TimestampTest, DeviceNowIsLocalWallClock) {
    USE_ZONE("Asia/Shanghai", 28800);
    // The override is given in microseconds since the Unix epoch. One microsecond is ten ticks, so
    // 123,456 prints as .1234560.
    Timestamp::SetDeviceClockOverride(kSampleUnixSeconds * 1'000'000 + 123'456);
    const Timestamp pinned = Timestamp::DeviceNow();
    EXPECT_EQ(pinned.kind(), TimeZoneKind::Local);
    EXPECT_EQ(pinned.ToIsoString(), "2026-12-18T16:40:06.1234560+08:00");
    EXPECT_EQ(pinned.ToUniversalTime().ToIsoString(), "2026-12-18T08:40:06.1234560Z");

    // Back on the real clock, the value is the system clock moved by the zone offset.
    Timestamp::SetDeviceClockOverride(std::nullopt);
    // The real clock cannot be predicted, so two readings bracket the call. Shanghai now keeps one
    // offset all year, which lets ToUniversalTime recover the instant exactly; a zone with a
    // repeated hour could be off by an hour.
    const auto before = std::chrono::system_clock::now();
    const Timestamp now = Timestamp::DeviceNow();
    const auto after = std::chrono::system_clock::now();
    auto toTicks = [](std::chrono::system_clock::time_point tp) {
        return std::chrono::duration_cast<std::chrono::microseconds>(tp.time_since_epoch()).count() * 10 +
               621'355'968'000'000'000;
    };
    const int64_t utcTicks = now.ToUniversalTime().ticks();
    EXPECT_EQ(now.kind(), TimeZoneKind::Local);
    // The slack of 10 ticks is one microsecond, which covers differences in how clock readings are
    // cut to whole microseconds.
    EXPECT_GE(utcTicks, toTicks(before) - 10);
    EXPECT_LE(utcTicks, toTicks(after) + 10);
}

}  // namespace
