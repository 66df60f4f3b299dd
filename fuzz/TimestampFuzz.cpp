// Timestamp::Parse on any text; whatever it accepts must print, convert and move without
// trouble, and its ISO text must read back as the same wall clock.
//
// An input may end in a line "TZ=<zone>" naming one of the zones below: the device zone is
// that one for the input, so a reproducer carries its zone. Otherwise the zone is TZ from the
// environment.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "Scripts/Timestamp.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The game's home zone, zones with daylight saving either way, half and quarter hours,
// historic offsets with seconds, a skipped day and the far east.
constexpr const char* kZones[] = {"UTC", "Asia/Shanghai", "Europe/London", "Europe/Dublin",
                                  "America/New_York", "America/St_Johns", "America/Sao_Paulo",
                                  "Asia/Kolkata", "Asia/Kathmandu", "Australia/Lord_Howe",
                                  "Pacific/Apia", "Pacific/Kiritimati"};
std::optional<std::string> g_environmentZone;

void UseZone(const std::string& zone) {
    if (const char* now = std::getenv("TZ"); now && zone == now) return;
    setenv("TZ", zone.c_str(), 1);
    tzset();
}

// Splits a trailing "TZ=<zone>" line off the text and makes that zone the device's.
std::string_view TakeZone(std::string_view text) {
    const size_t at = text.rfind("\nTZ=");
    if (at != std::string_view::npos) {
        const std::string_view name = text.substr(at + 4);
        for (const char* zone : kZones)
            if (name == zone) {
                UseZone(zone);
                return text.substr(0, at);
            }
    }
    if (g_environmentZone) UseZone(*g_environmentZone);
    else if (std::getenv("TZ")) {
        unsetenv("TZ");
        tzset();
    }
    return text;
}

void CheckRange(const Timestamp& t, const char* what) {
    if (t.ticks() < 0 || t.ticks() > Timestamp::kMaxTicks) fuzz::Fail(std::string(what) + " left the valid range");
}

Timestamp MustParse(const std::string& iso, const char* what) {
    std::string error;
    auto back = Timestamp::Parse(iso, &error);
    if (!back) fuzz::Fail(std::string(what) + ": \"" + iso + "\" does not parse back: " + error);
    return *back;
}

// Unspecified and Local values read back as the same wall clock. A local text carries its
// offset in whole minutes, so historic offsets with seconds come back up to a minute off.
void CheckRoundTrip(const Timestamp& t, const char* what) {
    const std::string iso = t.ToIsoString();
    const Timestamp back = MustParse(iso, what);
    const int64_t slack = t.kind() == TimeZoneKind::Local ? 59 * Timestamp::kTicksPerSecond : 0;
    if (std::llabs(back.ticks() - t.ticks()) > slack)
        fuzz::Fail(std::string(what) + ": \"" + iso + "\" parses back as " + back.ToIsoString());
}

// A Utc text reads back as the device-local wall clock of that instant. Converting that wall
// clock to UTC again gives the same instant, or, when the clocks were set back and the wall
// time happened twice, the earlier instant with the same wall clock.
void CheckUtcRoundTrip(const Timestamp& utc) {
    const Timestamp wall = MustParse(utc.ToIsoString(), "ToUniversalTime");
    if (wall.kind() != TimeZoneKind::Local) fuzz::Fail("a Z text did not read back as Local");
    if (wall.ticks() == 0 || wall.ticks() == Timestamp::kMaxTicks) return;  // clamped at an end
    const Timestamp again = wall.ToUniversalTime();
    if (again == utc) return;
    const Timestamp otherWall = MustParse(again.ToIsoString(), "ToUniversalTime");
    if (!(again < utc) || otherWall.ticks() != wall.ticks())
        fuzz::Fail("\"" + utc.ToIsoString() + "\" reads back as " + wall.ToIsoString() + ", which is " +
                   again.ToIsoString());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    if (const char* tz = std::getenv("TZ")) g_environmentZone = tz;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto t = Timestamp::Parse(TakeZone(fuzz::AsText(data, size)), &error);
    if (!t) {
        if (error.empty()) fuzz::Fail("a refusal without a reason");
        return 0;
    }
    CheckRange(*t, "the parsed value");
    CheckRoundTrip(*t, "the parsed value");
    (void)t->ToDefaultString();
    (void)t->dayOfWeek();

    const Timestamp utc = t->ToUniversalTime();
    CheckRange(utc, "ToUniversalTime");
    if (utc.kind() != TimeZoneKind::Utc) fuzz::Fail("ToUniversalTime is not tagged Utc");
    CheckUtcRoundTrip(utc);

    // The last eight bytes, when there are that many, also make an hour count to move by.
    double hours = 1.5;
    if (size >= 8) std::memcpy(&hours, data + size - 8, sizeof hours);
    for (double h : {hours, -hours, 24.0, -24.0 * 365 * 10000, 1e300, -0.0}) {
        const Timestamp moved = t->AddHours(h);
        CheckRange(moved, "AddHours");
        if (moved.kind() != t->kind()) fuzz::Fail("AddHours changed the tag");
        if (std::isnan(h) && moved != *t) fuzz::Fail("AddHours(NaN) moved the value");
        (void)moved.ToIsoString();
    }

    const Timestamp day = t->Date();
    CheckRange(day, "Date");
    if (day.hour() != 0 || day.minute() != 0 || day.second() != 0 || day.ticks() % Timestamp::kTicksPerDay != 0)
        fuzz::Fail("Date is not midnight");
    if (day.year() != t->year() || day.month() != t->month() || day.day() != t->day())
        fuzz::Fail("Date moved to another day");
    (void)day.ToIsoString();
    return 0;
}
