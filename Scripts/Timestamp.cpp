/*
 * Turns dates into counts of ticks since 0001-01-01 and back, and reads and writes them as text.
 * Calendar fields pass through DaysFromCivil and CivilFromDays; device-zone work passes through
 * OffsetAtUtc, and through OffsetForLocalWall when the wall clock is what is known. Parse picks a
 * reader by the first character, checks the fields it filled, and yields either an Unspecified
 * wall time or a Local one converted from its zone. The constructor from ticks clamps to
 * 0..kMaxTicks, so arithmetic saturates at the ends. DeviceNow reads a process-wide override when
 * one is set.
 */
#include "Scripts/Timestamp.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int64_t kTicksPerMinute = 60 * Timestamp::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719'162;
constexpr int64_t kUnixEpochTicks = kUnixEpochDays * Timestamp::kTicksPerDay;

// Sentinel for "no override"; no real clock reading is this far in the past.
constexpr int64_t kNoOverride = INT64_MIN;
// In microseconds since the Unix epoch. Atomic, so a clock read on another thread sees a whole old
// or new value.
std::atomic<int64_t> g_clockOverrideMicros{kNoOverride};

// Out-of-range counts go to the nearer end rather than failing: -5 becomes 0.
int64_t ClampTicks(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, Timestamp::kMaxTicks);
}

// Days since 0001-01-01 of a proleptic Gregorian date (Hinnant's days_from_civil,
// shifted from the Unix epoch).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end. The comparison subtracts as 0 or 1.
    y -= m <= 2;
    // Rounds down for negative years too, where plain division would round towards zero; an era is
    // 400 years, or 146097 days.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days before the month, counted from March: March gives (0 + 2) / 5 = 0, April 155 / 5 = 31,
    // May 308 / 5 = 61.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 becomes y = 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
    // 719468 is 0, which leaves kUnixEpochDays.
    return era * 146097 + doe - 719468 + kUnixEpochDays;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, by the same March-based steps. Day 719162 gives z = 719468, era 4,
// doe 135080, yoe 369, doy 306 and mp 10, so 1 January, and the year 1969 moves on to 1970.
Civil CivilFromDays(int64_t days) {
    const int64_t z = days - kUnixEpochDays + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On an era's last day, 146096, the sum is
    // 146096 - 100 + 4 - 1 = 145999, which gives year 399; without the last term it would give
    // 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t y = yoe + era * 400 + (m <= 2);
    return {static_cast<int>(y), m, d};
}

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1..12; IsValidDateTime tests the month before it calls this.
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// The device zone's UTC offset, in seconds, in force at a UTC instant.
int64_t OffsetAtUtc(int64_t utcTicks) {
    // Keep time_t within 0001..9999 (plus a day of slack) so localtime_r never
    // sees a year it cannot represent.
    constexpr int64_t kMinUnix = -kUnixEpochTicks / Timestamp::kTicksPerSecond - 86'400;
    constexpr int64_t kMaxUnix = (Timestamp::kMaxTicks - kUnixEpochTicks) / Timestamp::kTicksPerSecond + 86'400;
    int64_t unixTicks = utcTicks - kUnixEpochTicks;
    int64_t unixSeconds = unixTicks / Timestamp::kTicksPerSecond;
    // Division rounds towards zero, so an instant before 1970 needs the step down: -1 tick gives 0
    // and then -1 second.
    if (unixTicks % Timestamp::kTicksPerSecond < 0) --unixSeconds;
    const std::time_t t = static_cast<std::time_t>(std::clamp(unixSeconds, kMinUnix, kMaxUnix));
    // localtime_r need not look at TZ again; tzset makes a changed TZ count.
    tzset();
    std::tm tm{};
    // With no answer from the system the zone counts as UTC.
    if (localtime_r(&t, &tm) == nullptr) return 0;
    return tm.tm_gmtoff;
}

// The offset, in seconds, to subtract from a device-local wall clock to reach UTC.
// A wall time that occurs twice (clocks set back) takes the offset in force
// before the change, i.e. the earlier instant. A wall time that never occurs
// (clocks set forward) also takes the offset in force before the change.
int64_t OffsetForLocalWall(int64_t wallTicks) {
    constexpr int64_t kWindow = 16 * kTicksPerHour;  // wider than any real offset
    const int64_t guess = OffsetAtUtc(wallTicks);
    // Offsets read on both sides of a possible change: two near the wall time and two taken 16
    // hours away, before and after it.
    const int64_t candidates[] = {
        guess,
        OffsetAtUtc(wallTicks - guess * Timestamp::kTicksPerSecond),
        OffsetAtUtc(wallTicks - kWindow),
        OffsetAtUtc(wallTicks + kWindow),
    };
    std::optional<int64_t> best;
    int64_t largest = candidates[0];
    for (int64_t o : candidates) {
        largest = std::max(largest, o);
        // An offset fits when it is in force at the very instant it leads to. In New York at 01:30
        // on the night clocks go back, -14400 and -18000 both fit; the larger gives 05:30 UTC, the
        // earlier instant.
        if (OffsetAtUtc(wallTicks - o * Timestamp::kTicksPerSecond) == o && (!best || o > *best)) {
            best = o;
        }
    }
    // Without a fit the time lies in a gap. At New York's missing 02:30 the largest candidate,
    // -14400, leads to 06:30 UTC, half an hour before the change, where -18000 is in force and is
    // returned.
    if (best) return *best;
    // In a gap the largest candidate maps the wall time to just before the
    // change, where the older offset is still in force.
    return OffsetAtUtc(wallTicks - largest * Timestamp::kTicksPerSecond);
}

void SetError(std::string* error, const char* message) {
    if (error) *error = message;
}

// A small cursor over the text being parsed.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    size_t Position() const { return pos_; }
    void Seek(size_t pos) { pos_ = pos; }

    bool Consume(char c) {
        if (Peek() != c || AtEnd()) return false;
        ++pos_;
        return true;
    }

    // Exactly `count` decimal digits.
    bool Digits(int count, int& value) {
        // Nothing is changed on failure, neither the position nor `value`, so a caller can try
        // another form from the same place.
        if (pos_ + count > text_.size()) return false;
        int v = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text_[pos_ + i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        value = v;
        pos_ += count;
        return true;
    }

    // One or two decimal digits.
    bool ShortNumber(int& value) {
        if (!Digits(1, value)) return false;
        // "8 " gives 8 and "18" gives 18; a missing second digit is no error.
        int second = 0;
        if (Digits(1, second)) value = value * 10 + second;
        return true;
    }

    // Letters up to the next non-letter.
    std::string_view Word() {
        const size_t start = pos_;
        while (!AtEnd() && ((Peek() >= 'a' && Peek() <= 'z') || (Peek() >= 'A' && Peek() <= 'Z'))) ++pos_;
        return text_.substr(start, pos_ - start);
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

constexpr std::string_view kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday is 0 so that the index can be compared with dayOfWeek().
constexpr std::string_view kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::string_view kLongDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

// 1..12, or 0 if the word is not a month abbreviation.
int MonthFromName(std::string_view word) {
    for (int i = 0; i < 12; ++i) {
        if (EqualsIgnoreCase(word, kMonthNames[i])) return i + 1;
    }
    return 0;
}

// 0..6 for a short or long day name, -1 otherwise.
int DayFromName(std::string_view word, bool longForm) {
    for (int i = 0; i < 7; ++i) {
        if (EqualsIgnoreCase(word, longForm ? kLongDayNames[i] : kDayNames[i])) return i;
    }
    return -1;
}

// What a successful read of the text produced, before any zone conversion.
struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
    int weekday = -1;  // as written, -1 if absent
    bool hasZone = false;
    int64_t offsetSeconds = 0;
};

// HH:MM:SS as used by every HTTP form.
bool ReadHttpTime(Reader& r, Fields& f) {
    return r.Digits(2, f.hour) && r.Consume(':') && r.Digits(2, f.minute) && r.Consume(':') &&
           r.Digits(2, f.second);
}

bool ReadGmt(Reader& r) {
    const std::string_view zone = r.Word();
    return EqualsIgnoreCase(zone, "GMT") || EqualsIgnoreCase(zone, "UTC");
}

const char* ReadIso(Reader& r, Fields& f) {
    if (!(r.Digits(4, f.year) && r.Consume('-') && r.Digits(2, f.month) && r.Consume('-') &&
          r.Digits(2, f.day))) {
        return "not a date";
    }
    // A bare date is complete: midnight with no zone.
    if (r.AtEnd()) return nullptr;
    if (!r.Consume('T') && !r.Consume(' ')) return "unexpected text after the date";
    if (!(r.Digits(2, f.hour) && r.Consume(':') && r.Digits(2, f.minute))) return "malformed time";
    if (r.Consume(':')) {
        if (!r.Digits(2, f.second)) return "malformed seconds";
        if (r.Consume('.') || r.Consume(',')) {
            int digits = 0;
            int digit = 0;
            while (r.Digits(1, digit)) {
                // A tick is the seventh decimal place, so further digits are read and dropped, not
                // rounded.
                if (digits < 7) f.fractionTicks = f.fractionTicks * 10 + digit;
                ++digits;
            }
            if (digits == 0) return "missing fraction digits";
            // Pads to seven places: ".5" reads 5 and grows by six zeros to 5000000 ticks, half a
            // second.
            for (int i = digits; i < 7; ++i) f.fractionTicks *= 10;
        }
    }
    if (r.AtEnd()) return nullptr;
    if (r.Consume('Z') || r.Consume('z')) {
        f.hasZone = true;
    } else if (r.Peek() == '+' || r.Peek() == '-') {
        const int sign = r.Peek() == '-' ? -1 : 1;
        r.Consume(r.Peek());
        int hh = 0;
        int mm = 0;
        if (!r.Digits(2, hh)) return "malformed zone offset";
        r.Consume(':');  // +hh:mm and +hhmm are both fine
        if (!r.Digits(2, mm)) return "malformed zone offset";
        // Compared in minutes: +14:00 is 840 and passes, +14:01 is 841 and fails. Both signs have
        // the same limit.
        if (mm > 59 || hh * 60 + mm > 14 * 60) return "zone offset out of range";
        f.hasZone = true;
        f.offsetSeconds = sign * (hh * 3600 + mm * 60);
    } else {
        return "unexpected text after the time";
    }
    return r.AtEnd() ? nullptr : "unexpected text after the zone";
}

// Day-name first: IMF-fixdate, RFC 850 or asctime.
const char* ReadHttp(Reader& r, Fields& f) {
    const std::string_view dayWord = r.Word();
    // HTTP dates count as UTC, so the offset stays 0; this covers the asctime form, which names no
    // zone.
    f.hasZone = true;
    if (r.Consume(',')) {
        if (!r.Consume(' ')) return "malformed HTTP date";
        if (r.Peek() >= '0' && r.Peek() <= '9') {
            // "Fri, 18 Dec 2026 08:40:06 GMT" or "Friday, 18-Dec-26 08:40:06 GMT"
            f.weekday = DayFromName(dayWord, false);
            // The form of the day name decides the rest: a long one calls for dashes and a
            // two-digit year, a short one for spaces and four digits.
            const bool longDay = f.weekday < 0;
            if (longDay) f.weekday = DayFromName(dayWord, true);
            if (f.weekday < 0) return "unknown day name";
            if (!r.ShortNumber(f.day)) return "malformed day";
            const char separator = longDay ? '-' : ' ';
            if (!r.Consume(separator)) return "malformed HTTP date";
            f.month = MonthFromName(r.Word());
            if (f.month == 0) return "unknown month name";
            if (!r.Consume(separator)) return "malformed HTTP date";
            if (longDay) {
                if (!r.Digits(2, f.year)) return "malformed year";
                // 26 becomes 2026 and 94 becomes 1994.
                f.year += f.year < 50 ? 2000 : 1900;
            } else if (!r.Digits(4, f.year)) {
                return "malformed year";
            }
            if (!r.Consume(' ') || !ReadHttpTime(r, f)) return "malformed time";
            if (!r.Consume(' ') || !ReadGmt(r)) return "HTTP date must be in GMT";
            return r.AtEnd() ? nullptr : "unexpected text after the date";
        }
        return "malformed HTTP date";
    }
    // "Fri Dec 18 08:40:06 2026", day padded with a space.
    f.weekday = DayFromName(dayWord, false);
    if (f.weekday < 0) return "not a date";
    if (!r.Consume(' ')) return "malformed HTTP date";
    f.month = MonthFromName(r.Word());
    if (f.month == 0) return "unknown month name";
    if (!r.Consume(' ')) return "malformed HTTP date";
    // A one-digit day has a second space before it, as in "Dec  8".
    r.Consume(' ');
    if (!r.ShortNumber(f.day)) return "malformed day";
    if (!r.Consume(' ') || !ReadHttpTime(r, f)) return "malformed time";
    if (!r.Consume(' ') || !r.Digits(4, f.year)) return "malformed year";
    return r.AtEnd() ? nullptr : "unexpected text after the date";
}

std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

Timestamp::Timestamp(int64_t ticks, TimeZoneKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

Timestamp::Timestamp(int year, int month, int day, int hour, int minute, int second, TimeZoneKind kind)
    : kind_(kind) {
    // An invalid date sets no ticks and reports nothing, so a caller that must know checks
    // IsValidDateTime first, as Parse does.
    if (!IsValidDateTime(year, month, day, hour, minute, second)) return;
    ticks_ = DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour +
             minute * kTicksPerMinute + second * kTicksPerSecond;
}

// Second 60 is refused, so a time written with a leap second does not parse.
bool Timestamp::IsValidDateTime(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

// Keeps the clock digits as written and takes just the kind from the suffix:
// "2026-12-18T08:40:06+08:00" gives 08:40:06 Local on a device in any zone, where Parse would
// convert it.
std::optional<Timestamp> Timestamp::ParseAsWritten(std::string_view text, std::string* error) {
    std::string_view clock = text;
    while (!clock.empty() && std::isspace(static_cast<unsigned char>(clock.back()))) clock.remove_suffix(1);
    TimeZoneKind kind = TimeZoneKind::Unspecified;
    const size_t n = clock.size();
    if (n > 0 && (clock.back() == 'Z' || clock.back() == 'z')) {
        clock.remove_suffix(1);
        kind = TimeZoneKind::Utc;
    } else if (n > 6 && (clock[n - 6] == '+' || clock[n - 6] == '-') && clock[n - 3] == ':' &&
               clock.find(':') < n - 6) {
        // The earlier colon shows that a time comes before the sign; "2026-12-18+08:00" has none
        // there and is left whole.
        clock.remove_suffix(6);
        kind = TimeZoneKind::Local;
    }
    auto t = Parse(clock);
    // An HTTP date or an offset without a colon comes back Local, and other text fails; the plain
    // Parse of the whole text then gives the result or the message.
    if (!t || t->kind() != TimeZoneKind::Unspecified) return Parse(text, error);
    return Timestamp(t->ticks(), kind);
}

int64_t Timestamp::ToUnixMicroseconds() const { return (ToUniversalTime().ticks() - kUnixEpochTicks) / 10; }

void Timestamp::SetDeviceClockOverride(std::optional<int64_t> unixMicros) {
    g_clockOverrideMicros.store(unixMicros.value_or(kNoOverride));
}

Timestamp Timestamp::DeviceNow() {
    int64_t unixTicks = 0;
    const int64_t overrideMicros = g_clockOverrideMicros.load();
    if (overrideMicros != kNoOverride) {
        unixTicks = overrideMicros * 10;
    } else {
        using TickDuration = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
        unixTicks = std::chrono::duration_cast<TickDuration>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    }
    const int64_t utc = ClampTicks(unixTicks + kUnixEpochTicks);
    // The offset is looked up at the UTC instant, which has exactly one, unlike a wall time.
    return Timestamp(utc + OffsetAtUtc(utc) * kTicksPerSecond, TimeZoneKind::Local);
}

int Timestamp::year() const { return CivilFromDays(ticks_ / kTicksPerDay).year; }
int Timestamp::month() const { return CivilFromDays(ticks_ / kTicksPerDay).month; }
int Timestamp::day() const { return CivilFromDays(ticks_ / kTicksPerDay).day; }
int Timestamp::hour() const { return static_cast<int>(ticks_ % kTicksPerDay / kTicksPerHour); }
int Timestamp::minute() const { return static_cast<int>(ticks_ % kTicksPerHour / kTicksPerMinute); }
int Timestamp::second() const { return static_cast<int>(ticks_ % kTicksPerMinute / kTicksPerSecond); }
// 0001-01-01 was a Monday.
int Timestamp::dayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }

Timestamp Timestamp::ToUniversalTime() const {
    if (kind_ == TimeZoneKind::Utc) return *this;
    // An Unspecified time is treated as device-local here.
    return Timestamp(ticks_ - OffsetForLocalWall(ticks_) * kTicksPerSecond, TimeZoneKind::Utc);
}

Timestamp Timestamp::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    // Rounded to the nearest tick, so 0.1 seconds is exactly 1000000 ticks.
    const double delta = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // Anything beyond the whole range lands on an end either way; this keeps
    // the double-to-integer conversion defined.
    const double limit = static_cast<double>(kMaxTicks) + 1.0;
    if (delta >= limit) return Timestamp(kMaxTicks, kind_);
    if (delta <= -limit) return Timestamp(0, kind_);
    return Timestamp(ticks_ + static_cast<int64_t>(delta), kind_);
}

Timestamp Timestamp::AddHours(double hours) const { return AddSeconds(hours * 3600.0); }

Timestamp Timestamp::Date() const { return Timestamp(ticks_ - ticks_ % kTicksPerDay, kind_); }

// Seven fraction digits keep every tick. The suffix follows the kind: Z for Utc, an offset for
// Local, none for Unspecified. ParseAsWritten reads the kinds back; Parse turns Utc into Local.
std::string Timestamp::ToIsoString() const {
    const Civil c = CivilFromDays(ticks_ / kTicksPerDay);
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", c.year, c.month,
                          c.day, hour(), minute(), second(),
                          static_cast<long long>(ticks_ % kTicksPerSecond));
    std::string out(buffer, static_cast<size_t>(n));
    if (kind_ == TimeZoneKind::Utc) {
        out += 'Z';
    } else if (kind_ == TimeZoneKind::Local) {
        const int64_t offset = OffsetForLocalWall(ticks_);
        // The text has no place for offset seconds, so they round to the nearest minute: 29143
        // seconds gives 29173 / 60 = 486 minutes, written +08:06.
        int64_t minutes = (std::llabs(offset) + 30) / 60;
        // Rounding up must not move the written instant past either end of the range (a Local
        // time near year 1 east of Greenwich), or the text would not read back: cut it instead.
        const int64_t writtenUtc = ticks_ - (offset < 0 ? -minutes : minutes) * kTicksPerMinute;
        if (writtenUtc < 0 || writtenUtc > kMaxTicks) minutes = std::llabs(offset) / 60;
        n = std::snprintf(buffer, sizeof buffer, "%c%02lld:%02lld", offset < 0 ? '-' : '+',
                          static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

// Month first, without fraction or zone. Parse does not read this form back, as it wants a
// four-digit year first.
std::string Timestamp::ToDefaultString() const {
    const Civil c = CivilFromDays(ticks_ / kTicksPerDay);
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year,
                                hour(), minute(), second());
    return std::string(buffer, static_cast<size_t>(n));
}

std::optional<Timestamp> Timestamp::Parse(std::string_view text, std::string* error) {
    text = Trim(text);
    if (text.empty()) {
        SetError(error, "empty date text");
        return std::nullopt;
    }
    Reader reader(text);
    Fields f;
    const bool startsWithDigit = text.front() >= '0' && text.front() <= '9';
    // A leading digit means ISO, anything else a day name. The readers return null on success, or
    // the message.
    if (const char* failure = startsWithDigit ? ReadIso(reader, f) : ReadHttp(reader, f)) {
        SetError(error, failure);
        return std::nullopt;
    }
    if (!IsValidDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second)) {
        SetError(error, "date or time out of range");
        return std::nullopt;
    }
    const Timestamp wall(f.year, f.month, f.day, f.hour, f.minute, f.second);
    const int64_t wallTicks = wall.ticks_ + f.fractionTicks;
    // Compared in the wall clock as written, before the zone moves the date.
    if (f.weekday >= 0 && f.weekday != wall.dayOfWeek()) {
        SetError(error, "day name does not match the date");
        return std::nullopt;
    }
    if (!f.hasZone) return Timestamp(wallTicks, TimeZoneKind::Unspecified);

    // 08:40:06 at +08:00 becomes 00:40:06 UTC. The range is checked here because the constructor
    // would clamp it silently.
    const int64_t utc = wallTicks - f.offsetSeconds * kTicksPerSecond;
    if (utc < 0 || utc > kMaxTicks) {
        SetError(error, "instant out of range");
        return std::nullopt;
    }
    // The caller gets device-local time whatever zone the text named.
    return Timestamp(utc + OffsetAtUtc(utc) * kTicksPerSecond, TimeZoneKind::Local);
}
