#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Which clock a Timestamp's wall-clock fields belong to.
// Local is the device's zone as libc's TZ describes it.
enum class TimeZoneKind { Unspecified, Utc, Local };

// A calendar date and wall-clock time in 100 ns ticks counted from
// 0001-01-01T00:00:00 (ticks 0), plus a zone tag. Years 1..9999 (proleptic
// Gregorian). The calendar maths is our own so the whole range works whatever
// time_t can hold; libc is asked only for the device zone's UTC offset.
//
// Every operation keeps the value inside 0001-01-01 .. 9999-12-31T23:59:59.9999999:
// results that would fall outside are clamped to the nearest end.
class Timestamp {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31T23:59:59.9999999
    static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

    // The zero timestamp, 0001-01-01T00:00:00, Unspecified.
    constexpr Timestamp() = default;
    // Ticks outside the valid range are clamped.
    explicit Timestamp(int64_t ticks, TimeZoneKind kind = TimeZoneKind::Unspecified);
    // Fields that do not form a valid date and time give the zero timestamp
    // with the requested tag; use IsValidDateTime first when the fields come
    // from outside.
    Timestamp(int year, int month, int day, int hour, int minute, int second,
              TimeZoneKind kind = TimeZoneKind::Unspecified);

    static bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second);

    // The device clock as local wall-clock time, tag Local.
    static Timestamp DeviceNow();
    // Pins the device clock to a Unix time in microseconds (tests, command-line
    // option); nullopt goes back to the real clock.
    static void SetDeviceClockOverride(std::optional<int64_t> unixMicros);

    int64_t ticks() const { return ticks_; }
    // The instant in microseconds since 1970-01-01T00:00:00Z (the value taken to UTC first).
    int64_t ToUnixMicroseconds() const;
    TimeZoneKind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    // 0 = Sunday .. 6 = Saturday.
    int dayOfWeek() const;

    // Utc stays as it is; Local and Unspecified are read as device-zone wall
    // clocks and have that zone's offset at the time subtracted.
    Timestamp ToUniversalTime() const;

    // Moves the wall clock and keeps the tag; rounds to whole ticks.
    // NaN leaves the value unchanged.
    Timestamp AddSeconds(double seconds) const;
    Timestamp AddHours(double hours) const;
    // Midnight of the same day, same tag.
    Timestamp Date() const;

    // Compares wall clocks only; the tags play no part.
    bool LaterThan(const Timestamp& other) const { return ticks_ > other.ticks_; }
    friend bool operator==(const Timestamp& a, const Timestamp& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const Timestamp& a, const Timestamp& b) {
        return a.ticks_ <=> b.ticks_;
    }

    // YYYY-MM-DDTHH:MM:SS.fffffff, then "Z" for Utc, the device zone's offset
    // at that time as +hh:mm / -hh:mm for Local (historic offsets with seconds
    // are rounded to the minute), nothing for Unspecified.
    std::string ToIsoString() const;

    // "MM/DD/YYYY HH:MM:SS" with zero padding and 24-hour time, e.g.
    // "12/18/2026 08:40:06". Meant for log lines only, never for parsing.
    std::string ToDefaultString() const;

    // Reads ISO 8601 (YYYY-MM-DD, optionally followed by 'T' or a space and
    // HH:MM[:SS[.fraction]], then "Z", +hh:mm, -hh:mm, +hhmm, -hhmm or nothing)
    // and HTTP dates (IMF-fixdate "Fri, 18 Dec 2026 08:40:06 GMT", RFC 850
    // "Friday, 18-Dec-26 08:40:06 GMT", asctime "Fri Dec 18 08:40:06 2026").
    // Surrounding whitespace is ignored.
    //
    // A text naming a zone (Z, GMT, UTC, an offset) gives that instant as
    // device-local wall clock, tag Local. HTTP dates are always GMT, so the
    // asctime form counts as naming one. Otherwise the written wall clock
    // comes back tagged Unspecified. Fraction digits beyond the seventh are
    // dropped. RFC 850 two-digit years 00..49 mean 20xx, 50..99 mean 19xx.
    //
    // On failure returns nullopt and, if error is given, a short message.
    static std::optional<Timestamp> Parse(std::string_view text, std::string* error = nullptr);

    // Reads an ISO text back as ToIsoString wrote it: the written wall clock, tagged Utc for
    // "Z", Local for an offset (+hh:mm / -hh:mm), Unspecified for none, whatever the device's
    // zone. Any other date text reads as Parse reads it.
    static std::optional<Timestamp> ParseAsWritten(std::string_view text, std::string* error = nullptr);

private:
    int64_t ticks_ = 0;
    TimeZoneKind kind_ = TimeZoneKind::Unspecified;
};
