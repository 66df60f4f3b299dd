// Sound files as the game loads them without a device: the header reader on any bytes, and a
// clip loaded from them as a content file. What is accepted has a real rate, channel count and
// length; what is refused gives no clip.
#include <cmath>

#include "Engine/AudioClip.h"
#include "Engine/Resources.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    eng::Resources::SetContentRoot(fuzz::ScratchDir().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::SoundFileInfo info = eng::ReadSoundFileInfo(data, size);
    if (info.ok && (info.frequency <= 0 || info.channels <= 0 || !std::isfinite(info.length) || info.length < 0))
        fuzz::Fail("an accepted header without a rate, channels or length");
    fuzz::WriteFile(fuzz::ScratchDir() / "Sound.ogg", fuzz::AsText(data, size));
    auto clip = eng::AudioClip::Load("Sound");
    if (static_cast<bool>(clip) != info.ok) fuzz::Fail("the clip and its header disagree");
    if (clip && clip->length() != static_cast<float>(info.length)) fuzz::Fail("the clip's length is not its header's");
    return 0;
}
