// The device's vibrator. On desktop SDL's haptic rumble stands in where a device has one;
// without one every request fails with a message. Headless runs and tests record requests.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Platform/Services.h"

namespace eng {

class Vibrator {
public:
    virtual ~Vibrator() = default;
    // Starts a vibration of `milliseconds` (usually 50) and returns at once; false with a
    // message when the device cannot vibrate.
    virtual bool Vibrate(long long milliseconds, std::string& error) = 0;
    // SDL haptic rumble.
    static std::shared_ptr<Vibrator> CreateDefault();
};

// Keeps every request with the frame it came in; never fails.
class RecordingVibrator : public Vibrator {
public:
    struct Request {
        long frame;
        long long milliseconds;
    };
    bool Vibrate(long long milliseconds, std::string& error) override;
    const std::vector<Request>& requests() const { return requests_; }

private:
    std::vector<Request> requests_;
};

}  // namespace eng
